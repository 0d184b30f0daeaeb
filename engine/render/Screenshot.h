#pragma once
// Reads the bound framebuffer back and writes it as a PNG (top row first).
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row 0 is the top of the picture

    // The pixel at x, y with y counted from the bottom, as GL and input count.
    const uint8_t* At(int x, int yFromBottom) const {
        return &rgba[(static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4];
    }
};

class Screenshot {
public:
    static PixelImage ReadFramebuffer(unsigned framebuffer, int width, int height);
    // False with the reason (the file could not be written).
    static bool WritePng(const PixelImage& image, const std::string& path, std::string& error);
};

}  // namespace engine::render
