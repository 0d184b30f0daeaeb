#pragma once
// A picture for images: a PNG under assets/Resources/ named by resource path
// (without extension), decoded to RGBA8 once and shared. Authored as
// "UI/Star" or {"path": "UI/Star", "border": [left, bottom, right, top]} for
// 9-slice panels (border in pixels of the picture).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/core/MathTypes.h"

namespace engine {

struct Sprite {
    std::string resourcePath;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, rows from the top
    Vector4 border{0, 0, 0, 0};   // left, bottom, right, top

    // Decodes a PNG file; null with `problem` set when it cannot be read.
    static std::shared_ptr<const Sprite> Load(const std::string& file, const std::string& resourcePath,
                                              std::string& problem);
};

using SpriteRef = std::shared_ptr<const Sprite>;

template <>
struct Codec<SpriteRef> {
    static const char* Kind() { return "Sprite"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, SpriteRef& out, ApplyContext& ctx);
    static json Show(const SpriteRef& s);
};

}  // namespace engine
