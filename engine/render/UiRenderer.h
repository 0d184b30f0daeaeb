#pragma once
// Draws the screen-space canvases over the 3D views: images (plain, rounded,
// sprites, 9-slice, filled) and text labels, in canvas and hierarchy order.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class Graphic;
class Image;
class Text;
struct Sprite;
}

namespace engine::render {

class Renderer;

// Thirteen tightly packed floats, 52 bytes; vertex attribute offsets must follow this field order.
struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
    float rectMinX, rectMinY, rectMaxX, rectMaxY;
    float radius;
};

class UiRenderer {
public:
    ~UiRenderer();
    bool Initialize(std::string& error);
    // Where the renderer puts the 3D objects under UI elements; either may change GL state
    // (afterGraphic says whether it drew, so the UI state is set again only then).
    struct Hooks {
        std::function<bool(const Graphic&)> afterGraphic;
        std::function<void(const Canvas&)> afterCanvas;
    };
    void Draw(Renderer& renderer, const Hooks& hooks = {});

private:
    // Each in its rectangle from the canvas's layout, with its colour as drawn and its scale.
    void DrawImage(const Image& image, const Rect& rect, const Color& color, float scale);
    void DrawText(const Text& text, const Rect& rect, const Color& color, float scale);
    void Quad(const Rect& r, Vector2 uvMin, Vector2 uvMax, const Color& c, float radius = 0.0f);
    void RadialFill(const Rect& r, const Color& c, float amount, int origin);
    void Sliced(const Rect& r, const Sprite& s, const Color& c, float scale);
    void Flush(unsigned texture, bool alphaOnly = false);
    unsigned SpriteTexture(const Sprite& s);

    Renderer* renderer = nullptr;
    Shader shader;
    unsigned vao = 0, vbo = 0;
    std::vector<UiVertex> batch;
    // A raw address can be reused once its sprite is freed; the weak_ptr beside each texture can
    // tell a live entry from a stale one.
    std::unordered_map<const Sprite*, std::pair<std::weak_ptr<const Sprite>, unsigned>> sprites;
    std::unique_ptr<TextCache> text;
    long long frame = 0;
    Vector2 screen{720, 1280};
};

}  // namespace engine::render
