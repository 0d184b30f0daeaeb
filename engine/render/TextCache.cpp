#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <filesystem>

#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::render {

namespace fs = std::filesystem;

TextCache::TextCache() { ready = TTF_WasInit() || TTF_Init() == 0; }

TextCache::~TextCache() {
    for (auto& [key, t] : textures) glDeleteTextures(1, &t.texture);
    for (auto& [key, f] : fonts) TTF_CloseFont(f);
}

std::string TextCache::FontFile(const std::string& name) {
    std::error_code ec;
    if (Engine::HasCurrent()) {
        fs::path own = fs::path(Engine::Current().Settings().assetsDir) / "Fonts" / (name + ".ttf");
        if (fs::is_regular_file(own, ec)) return own.string();
    }
    // fonts-dejavu-core, which the install script installs.
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/"}) {
        fs::path p = fs::path(dir) / (name + ".ttf");
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

TTF_Font* TextCache::Font(const std::string& name, int pixelSize, int outline) {
    std::string key = name + "|" + std::to_string(pixelSize) + "|" + std::to_string(outline);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    std::string file = FontFile(name);
    if (file.empty()) {
        if (warned.insert(name).second) Log::Warning("no font named '" + name + "'; using DejaVuSans");
        file = FontFile("DejaVuSans");
    }
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (warned.insert(file).second) Log::Error("cannot open the font '" + file + "': " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts.emplace(key, font);
    return font;
}

const TextTexture* TextCache::Get(const TextRequest& r, long long frame) {
    if (!ready || r.text.empty() || r.pixelSize <= 0) return nullptr;
    std::string key = r.font + "|" + std::to_string(r.pixelSize) + "|" + std::to_string(r.outline) + "|" +
                      std::to_string(r.wrapWidth) + "|" + std::to_string(r.align) + "|" + r.text;
    auto it = textures.find(key);
    if (it != textures.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Font(r.font, r.pixelSize, r.outline);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, r.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                  : r.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, r.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      static_cast<Uint32>(r.wrapWidth));
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    t.lastUsed = frame;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &textures.emplace(key, t).first->second;
}

void TextCache::DropUnused(long long frame, long long keep) {
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > keep) {
            glDeleteTextures(1, &it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
