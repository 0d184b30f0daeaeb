#pragma once
// The sun's depth map, sampled with comparison and filtering for soft edges.
namespace engine::render {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void BeginWrite() const;  // binds and clears; the caller restores its target
    // Copies the depths into `other` (of the same size) and leaves `other` bound for drawing on.
    void CopyTo(const ShadowMap& other) const;
    unsigned Texture() const { return depth; }
    int Size() const { return size; }

private:
    unsigned fbo = 0, depth = 0;
    int size;
};

}  // namespace engine::render
