/*
 * Owns its GL objects for its whole lifetime; copying is deleted because two owners would delete
 * the same names. Construction reports failure only through Complete(), and the returned names die
 * with the object.
 */
#pragma once
// An offscreen colour + depth/stencil framebuffer (screenshots, UI previews).
namespace engine::render {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Bind() const;
    unsigned Framebuffer() const { return fbo; }
    unsigned ColorTexture() const { return color; }
    int Width() const { return width; }
    int Height() const { return height; }
    bool Complete() const { return complete; }

private:
    unsigned fbo = 0, color = 0, depthStencil = 0;
    int width, height;
    bool complete = false;
};

}  // namespace engine::render
