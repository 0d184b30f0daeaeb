/*
 * Turns a text request into a GL texture and reuses it while the same request keeps coming. A miss
 * in Get runs Rasterize, which finds the font, decodes the text to code points, breaks it into
 * lines and paints glyph coverage into one bitmap for Get to upload. Fonts stay loaded for the
 * life of the cache, while textures go once DropUnused finds them idle too long, so both calls
 * must be given the same frame counter. Layout and painting need no GL context; uploading and
 * deleting do.
 */
#include "engine/render/TextCache.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine::render {

namespace fs = std::filesystem;

// `info` keeps a pointer into `data`, so the bytes must not be reallocated or changed once
// stbtt_InitFont has run.
struct FontFace {
    std::vector<unsigned char> data;  // stb_truetype reads the file in place
    stbtt_fontinfo info{};
};

namespace {

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<int> DecodeUtf8(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the sequence length; a stray continuation byte gives
        // 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, len is 2 and the mask 0x1F,
        // so cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        int cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence skips only its lead byte, so the bytes after it are still tried: C3 41
        // reads as U+FFFD and then 'A'.
        i += ok ? len : 1;
    }
    return out;
}

// Measures in pixels from the font's own units. Line breaking and painting both go through it, so
// a line takes the width it was measured at.
struct Metrics {
    const stbtt_fontinfo* info;
    float scale;
    // `next` adds the kerning of the pair; 0 marks the end of the line and adds none.
    float Advance(int cp, int next) const {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(info, cp, &adv, &lsb);
        float a = static_cast<float>(adv);
        if (next) a += static_cast<float>(stbtt_GetCodepointKernAdvance(info, cp, next));
        return a * scale;
    }
    float Width(const std::vector<int>& line) const {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) w += Advance(line[i], i + 1 < line.size() ? line[i + 1] : 0);
        return w;
    }
};

// Trailing spaces would count in the line's width and push centred or right-aligned text off its
// place.
void TrimSpaces(std::vector<int>& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Lines as written, each broken at spaces (or inside a word longer than the
// width) so none is wider than `wrap` pixels; wrap 0 breaks at newlines only.
std::vector<std::vector<int>> Layout(const std::vector<int>& text, const Metrics& m, int wrap) {
    std::vector<std::vector<int>> lines;
    std::vector<int> current;
    // Empty lines are pushed too, so blank lines in the text keep their height.
    auto flush = [&] {
        TrimSpaces(current);
        lines.push_back(current);
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        int cp = text[i];
        if (cp == '\n') {
            flush();
            ++i;
            continue;
        }
        if (cp == '\r') {
            ++i;
            continue;
        }
        // The next word, with the spaces before it.
        size_t end = i;
        while (end < text.size() && text[end] == ' ') ++end;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        std::vector<int> word(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end));
        std::vector<int> joined = current;
        joined.insert(joined.end(), word.begin(), word.end());
        // An empty line takes the word even when it is too wide, and the loop below then splits
        // it. With wrap 100, a line of 60 and a word of 50 make 110, so the line is flushed and
        // the word starts the next one without its leading spaces.
        if (wrap <= 0 || m.Width(joined) <= static_cast<float>(wrap) || current.empty()) {
            current.swap(joined);
        } else {
            flush();
            while (!word.empty() && word.front() == ' ') word.erase(word.begin());
            current = word;
        }
        // A single word wider than the line is broken where it overflows.
        while (wrap > 0 && current.size() > 1 && m.Width(current) > static_cast<float>(wrap)) {
            // Gives up one code point at a time until the front part fits, but keeps at least one.
            // Each pass therefore shortens the text, and the loop ends even when `wrap` is
            // narrower than a glyph.
            size_t fit = current.size() - 1;
            while (fit > 1 && m.Width(std::vector<int>(current.begin(), current.begin() + static_cast<long>(fit))) >
                                  static_cast<float>(wrap))
                --fit;
            std::vector<int> rest(current.begin() + static_cast<long>(fit), current.end());
            current.resize(fit);
            flush();
            while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
            current = rest;
        }
        i = end;
    }
    // The last line has no newline to end it. This also means there is at least one line, which
    // Rasterize counts on when it takes lines.size() - 1.
    flush();
    return lines;
}

// Grows the coverage by `r` pixels in every direction (a round brush).
TextBitmap Dilate(const TextBitmap& in, int r) {
    // Reads come from `in` and writes go to `out`, so pixels already grown do not spread again.
    TextBitmap out = in;
    // The extra half pixel rounds the brush. For r = 1 the limit is 2.25, so diagonal neighbours
    // at squared distance 2 count; for r = 2 it is 6.25, which takes in (2,1) at 5 but not (2,2)
    // at 8.
    float reach = (static_cast<float>(r) + 0.5f) * (static_cast<float>(r) + 0.5f);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            unsigned char best = 0;
            // Full coverage cannot be beaten, so the remaining rows are skipped once 255 is found.
            for (int dy = -r; dy <= r && best < 255; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= in.height) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    int xx = x + dx;
                    if (xx < 0 || xx >= in.width || static_cast<float>(dx * dx + dy * dy) > reach) continue;
                    best = std::max(best, in.alpha[static_cast<size_t>(yy * in.width + xx)]);
                }
            }
            out.alpha[static_cast<size_t>(y * in.width + x)] = best;
        }
    return out;
}

}  // namespace

TextCache::TextCache() = default;

TextCache::~TextCache() {
    for (auto& [key, t] : textures) glDeleteTextures(1, &t.texture);
}

// The project's own font wins over the system's, and without a current Engine only the system
// folders are tried. The error_code overload keeps a failed lookup from throwing; an empty string
// means no file was found.
std::string TextCache::FontFile(const std::string& name) {
    std::error_code ec;
    if (Engine::HasCurrent()) {
        fs::path own = fs::path(Engine::Current().Settings().assetsDir) / "Fonts" / (name + ".ttf");
        if (fs::is_regular_file(own, ec)) return own.string();
    }
    // fonts-dejavu-core, where it is installed.
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/"}) {
        fs::path p = fs::path(dir) / (name + ".ttf");
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

// Loads a font once per name. A failure is stored as null, so the file is not tried again for each
// label that asks for it.
const FontFace* TextCache::Face(const std::string& name) {
    auto it = faces.find(name);
    if (it != faces.end()) return it->second.get();
    std::string file = FontFile(name);
    if (file.empty()) {
        if (warned.insert(name).second) Log::Warning("no font named '" + name + "'; using DejaVuSans");
        file = FontFile("DejaVuSans");
    }
    auto face = std::make_unique<FontFace>();
    std::ifstream in(file, std::ios::binary);
    if (!file.empty() && in) face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A missing file and data that is not a font both give a negative offset and so share the
    // error path.
    int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        if (warned.insert(file).second)
            Log::Error("cannot open the font '" + (file.empty() ? name : file) + "': not a readable TrueType file");
        face.reset();
    }
    return faces.emplace(name, std::move(face)).first->second.get();
}

TextBitmap TextCache::Rasterize(const TextRequest& r) {
    TextBitmap bmp;
    if (r.text.empty() || r.pixelSize <= 0) return bmp;
    const FontFace* face = Face(r.font);
    if (!face) return bmp;
    const stbtt_fontinfo* info = &face->info;
    // pixelSize is the em size, not the line height; that comes from the font's vertical metrics
    // below.
    Metrics m{info, stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(r.pixelSize))};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    const float ascentPx = static_cast<float>(ascent) * m.scale;
    // `descent` is negative below the baseline, so subtracting it adds: ascent 1900 and descent
    // -500 at scale 0.01 give 24 pixels.
    const int height = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * m.scale));
    const int lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * m.scale));

    std::vector<std::vector<int>> lines = Layout(DecodeUtf8(r.text), m, r.wrapWidth);
    float widest = 0;
    for (auto& line : lines) widest = std::max(widest, m.Width(line));
    const int pad = std::max(0, r.outline);
    bmp.width = static_cast<int>(std::ceil(widest)) + 2 * pad;
    // The line gap counts only between lines. Three lines with lineSkip 26, height 24 and pad 2
    // need 26 * 2 + 24 + 4 = 80 rows.
    bmp.height = lineSkip * static_cast<int>(lines.size() - 1) + height + 2 * pad;
    // Text made only of spaces was trimmed to zero width and ends here, so Get returns null for
    // it.
    if (bmp.width <= 2 * pad || bmp.height <= 0) return {};
    bmp.alpha.assign(static_cast<size_t>(bmp.width) * static_cast<size_t>(bmp.height), 0);

    std::vector<unsigned char> glyph;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        float lineWidth = m.Width(line);
        // Shares out the space left beside the widest line: with 100 against 60, a centred line
        // starts 20 pixels in and a right-aligned one 40.
        float x = static_cast<float>(pad) + (widest - lineWidth) * (r.align == 1 ? 0.5f : r.align == 2 ? 1.0f : 0.0f);
        float baseline = static_cast<float>(pad) + static_cast<float>(lineSkip * static_cast<int>(li)) + ascentPx;
        int by = static_cast<int>(std::floor(baseline));
        float shiftY = baseline - static_cast<float>(by);
        for (size_t i = 0; i < line.size(); ++i) {
            int cp = line[i];
            int bx = static_cast<int>(std::floor(x));
            // The fraction of the pen position goes into the glyph itself, so spacing is not
            // rounded to whole pixels.
            float shiftX = x - static_cast<float>(bx);
            int x0, y0, x1, y1;
            stbtt_GetCodepointBitmapBoxSubpixel(info, cp, m.scale, m.scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
            int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyph.assign(static_cast<size_t>(gw * gh), 0);
                stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), gw, gh, gw, m.scale, m.scale, shiftX, shiftY, cp);
                for (int gy = 0; gy < gh; ++gy) {
                    // The glyph box is relative to the pen on the baseline with y pointing down,
                    // so y0 is negative for parts above it.
                    int py = by + y0 + gy;
                    if (py < 0 || py >= bmp.height) continue;
                    for (int gx = 0; gx < gw; ++gx) {
                        int px = bx + x0 + gx;
                        if (px < 0 || px >= bmp.width) continue;
                        unsigned char& d = bmp.alpha[static_cast<size_t>(py * bmp.width + px)];
                        // Boxes of neighbouring glyphs can overlap; the maximum keeps the empty
                        // part of one from erasing the other.
                        d = std::max(d, glyph[static_cast<size_t>(gy * gw + gx)]);
                    }
                }
            }
            x += m.Advance(cp, i + 1 < line.size() ? line[i + 1] : 0);
        }
    }
    // The brush radius equals the margin reserved around the text, so the grown shape fits. The
    // result is the whole thickened text, not a hollow ring.
    return pad > 0 ? Dilate(bmp, pad) : bmp;
}

// The returned pointer stays valid while other entries are added, since unordered_map does not
// move its elements, but not after DropUnused erases the entry.
const TextTexture* TextCache::Get(const TextRequest& r, long long frame) {
    if (r.text.empty() || r.pixelSize <= 0) return nullptr;
    // The key holds each request field that changes the pixels. Colour is not among them, so
    // labels that differ only in tint share a texture.
    std::string key = r.font + "|" + std::to_string(r.pixelSize) + "|" + std::to_string(r.outline) + "|" +
                      std::to_string(r.wrapWidth) + "|" + std::to_string(r.align) + "|" + r.text;
    auto it = textures.find(key);
    if (it != textures.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TextBitmap bmp = Rasterize(r);
    if (bmp.alpha.empty()) return nullptr;
    // White pixels carrying the coverage as alpha, as the UI shader expects.
    std::vector<unsigned char> rgba(bmp.alpha.size() * 4, 255);
    for (size_t i = 0; i < bmp.alpha.size(); ++i) rgba[i * 4 + 3] = bmp.alpha[i];
    TextTexture t;
    t.width = bmp.width;
    t.height = bmp.height;
    t.lastUsed = frame;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Unpack alignment is global GL state that another upload may have changed; RGBA rows are
    // multiples of 4 bytes at any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &textures.emplace(key, t).first->second;
}

void TextCache::DropUnused(long long frame, long long keep) {
    for (auto it = textures.begin(); it != textures.end();) {
        // With `keep` 120, a texture last used in frame 100 survives frame 220 and goes in frame
        // 221.
        if (frame - it->second.lastUsed > keep) {
            glDeleteTextures(1, &it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
