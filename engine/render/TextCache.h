#pragma once
// Text labels rasterised by stb_truetype into textures, kept while they are
// drawn and dropped a while after they stop being drawn. One text path for
// the desktop and the web: the fonts are files under assets/Fonts.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/MathTypes.h"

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

// White text as coverage: one byte per pixel, rows top first.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<unsigned char> alpha;
};

struct FontFace;

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The white text as a texture (tinted when drawn); null when it cannot be drawn.
    const TextTexture* Get(const TextRequest& request, long long frame);
    void DropUnused(long long frame, long long keepFrames);
    // The text laid out and rasterised, without GL; empty when it cannot be drawn.
    TextBitmap Rasterize(const TextRequest& request);

    // The font file for a font name: assets/Fonts/<name>.ttf, else the system's DejaVu.
    static std::string FontFile(const std::string& name);

private:
    const FontFace* Face(const std::string& name);
    std::map<std::string, std::unique_ptr<FontFace>> faces;  // null where the font cannot be read
    std::unordered_map<std::string, TextTexture> textures;
    std::unordered_set<std::string> warned;
};

}  // namespace engine::render
