/*
 * Turns an authored sprite value into a shared, decoded picture. Check validates the value and the
 * file's header, Apply resolves the path, looks in the cache of the running engine and decodes
 * through Load on a miss, and Show writes the value back in authored form. Both Check and Apply
 * read the path through ResourcePathOf, so they agree on which forms name a picture.
 */
#include "engine/ui/Sprite.h"

#include <map>

#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// Private copy of the decoder, so other modules may include stb_image too.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {
namespace {

// Decoded pictures by file, shared by every image of the running engine.
struct SpriteCache : EngineSystem {
    std::map<std::string, SpriteRef> byFile;
};

// Gives an empty string for a value of the wrong shape, which callers take as no path.
std::string ResourcePathOf(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object() && v.contains("path") && v["path"].is_string()) return v["path"].get<std::string>();
    return "";
}

}  // namespace

SpriteRef Sprite::Load(const std::string& file, const std::string& resourcePath, std::string& problem) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds, so the size
    // below is width times height times 4; channels receives the file's own count and is not used.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        problem = std::string("cannot decode the picture: ") + stbi_failure_reason();
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->resourcePath = resourcePath;
    s->width = w;
    s->height = h;
    s->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return s;
}

std::string Codec<SpriteRef>::Check(const json& v, CheckContext& ctx) {
    // No picture is a valid choice: null and an empty string pass here and leave a null sprite in
    // Apply.
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return "";
    if (!v.is_string() && !v.is_object()) return "expected a sprite path or {\"path\", \"border\"}, got " + JsonKindName(v);
    const std::string path = ResourcePathOf(v);
    if (path.empty()) return "a sprite needs a \"path\" string";
    if (v.is_object() && v.contains("border")) {
        std::string p = detail::CheckNumbers(v["border"], 4);
        if (!p.empty()) return "border: " + p;
    }
    std::string problem = ctx.CheckResourceFile(path, {".png"});
    // Without a running engine there is no ContentSystem to ask for the file, so the check ends
    // with the path.
    if (!problem.empty() || !Engine::HasCurrent()) return problem;
    // Decoding is checked here too, so a bad picture is reported with its file and field.
    const std::string file = Engine::Current().System<ContentSystem>().ResolveResource(path, {".png"}, problem);
    int w = 0, h = 0, channels = 0;
    if (!file.empty() && !stbi_info(file.c_str(), &w, &h, &channels))
        return "'" + path + "' cannot be decoded as a PNG picture: " + stbi_failure_reason();
    return "";
}

void Codec<SpriteRef>::Apply(const json& v, SpriteRef& out, ApplyContext& ctx) {
    out = nullptr;
    const std::string path = ResourcePathOf(v);
    if (path.empty()) return;
    const std::string file = ctx.ResolveResourceFile(path, {".png"});
    if (file.empty()) return;
    Vector4 border{0, 0, 0, 0};
    if (v.is_object() && v.contains("border"))
        border = {v["border"][0].get<float>(), v["border"][1].get<float>(), v["border"][2].get<float>(), v["border"][3].get<float>()};
    // Cached per file and border: one picture may be authored with different slicing.
    const std::string key = file + "|" + std::to_string(border.x) + "," + std::to_string(border.y) + "," +
                            std::to_string(border.z) + "," + std::to_string(border.w);
    SpriteCache* cache = Engine::HasCurrent() ? &Engine::Current().System<SpriteCache>() : nullptr;
    if (cache) {
        if (auto it = cache->byFile.find(key); it != cache->byFile.end()) {
            out = it->second;
            return;
        }
    }
    std::string problem;
    SpriteRef loaded = Sprite::Load(file, path, problem);
    if (!loaded) {
        Log::Error("Sprite '" + path + "': " + problem);
        return;
    }
    if (border != Vector4(0)) {
        // Load returns a const sprite with a zero border, so the border is set on a copy, pixels
        // included, before it is shared.
        auto copy = std::make_shared<Sprite>(*loaded);
        copy->border = border;
        loaded = copy;
    }
    // Only a decoded picture is stored, so a failing one is tried and logged again at the next
    // Apply.
    if (cache) cache->byFile[key] = loaded;
    out = loaded;
}

json Codec<SpriteRef>::Show(const SpriteRef& s) {
    if (!s) return nullptr;
    if (s->border == Vector4(0)) return s->resourcePath;
    return {{"path", s->resourcePath}, {"border", {s->border.x, s->border.y, s->border.z, s->border.w}}};
}

}  // namespace engine
