/*
 * Copies a framebuffer's pixels into a top-first RGBA picture, which WritePng can then save
 * without needing GL.
 */
#include "engine/render/Screenshot.h"

#include <cerrno>
#include <cstring>
#include "engine/render/Gl.h"
#include <stb_image_write.h>

namespace engine::render {

PixelImage Screenshot::ReadFramebuffer(unsigned framebuffer, int width, int height) {
    PixelImage img;
    img.width = width;
    img.height = height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows must be packed tightly to fit raw: an alignment of 8 left set elsewhere would pad rows
    // of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    // With height 3, row 0 is copied from raw row 2 and row 2 from raw row 0.
    for (int y = 0; y < height; ++y)  // GL reads bottom-up; pictures go top-down
        std::memcpy(&img.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window has no see-through parts
    return img;
}

bool Screenshot::WritePng(const PixelImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "nothing was drawn";
        return false;
    }
    // Cleared first so that a failure without a system error doesn't report the reason left by an
    // earlier call.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace engine::render
