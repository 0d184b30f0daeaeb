#pragma once
// Text labels rasterised by SDL2_ttf into textures, kept while they are drawn
// and dropped a while after they stop being drawn.
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/MathTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

struct TextTexture {
    unsigned texture = 0;
    int width = 0, height = 0;
    long long lastUsed = 0;
};

struct TextRequest {
    std::string text;
    std::string font;
    int pixelSize = 32;
    int outline = 0;       // pixels of outline around the glyphs, 0 for none
    int wrapWidth = 0;     // pixels; 0 keeps every line as written
    int align = 0;         // 0 left, 1 centre, 2 right, for wrapped lines
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The white text as a texture (tinted when drawn); null when it cannot be drawn.
    const TextTexture* Get(const TextRequest& request, long long frame);
    void DropUnused(long long frame, long long keepFrames);

    // The font file for a font name: assets/Fonts/<name>.ttf, else the system's DejaVu.
    static std::string FontFile(const std::string& name);

private:
    TTF_Font* Font(const std::string& name, int pixelSize, int outline);
    std::map<std::string, TTF_Font*> fonts;
    std::unordered_map<std::string, TextTexture> textures;
    std::unordered_set<std::string> warned;
    bool ready = false;
};

}  // namespace engine::render
