/*
 * Draws UI canvases over the current target, turning images and labels into triangles. Initialize
 * must succeed before Draw, which walks the canvases in order and passes visible, placed graphics
 * to DrawImage or DrawText. Those append triangles to the shared batch through Quad, Sliced or
 * RadialFill, and Flush uploads and draws them with one texture. Sprite textures are cached by
 * address and text textures by TextCache, with the frame counter as its clock. Positions are in
 * target pixels with y upwards, while v runs down the picture.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include "engine/render/Gl.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::render {

namespace {
// Counted in calls to Draw: at 60 a second this is two seconds.
constexpr long long kKeepTextFrames = 120;
}

UiRenderer::~UiRenderer() {
    text.reset();
    for (auto& [key, entry] : sprites) glDeleteTextures(1, &entry.second);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool UiRenderer::Initialize(std::string& error) {
    if (!shader.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so vbo has to be
    // bound before the attributes are described. The locations and sizes must match the inputs of
    // kUiVertex.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    auto attr = [](int loc, int n, size_t offset) {
        glEnableVertexAttribArray(static_cast<GLuint>(loc));
        glVertexAttribPointer(static_cast<GLuint>(loc), n, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offset));
    };
    attr(0, 2, offsetof(UiVertex, x));
    attr(1, 2, offsetof(UiVertex, u));
    attr(2, 4, offsetof(UiVertex, r));
    attr(3, 4, offsetof(UiVertex, rectMinX));
    attr(4, 1, offsetof(UiVertex, radius));
    glBindVertexArray(0);
    text = std::make_unique<TextCache>();
    return true;
}

void UiRenderer::Draw(Renderer& r, const Hooks& hooks) {
    renderer = &r;
    ++frame;
    screen = Vector2(static_cast<float>(r.TargetWidth()), static_cast<float>(r.TargetHeight()));
    auto begin = [this] {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        // Alpha gets its own factors so an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
        // + 1 * 0.5 = 1, where GL_SRC_ALPHA as the source factor would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        shader.Use();
        shader.Set("uScreen", screen);
        shader.Set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
    };
    begin();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        // The canvas's one-pass layout: each graphic's rectangle, colour and scale
        // without a walk up the hierarchy per graphic.
        for (const CanvasItem& item : canvas->LayoutInDrawOrder()) {
            const Color color = item.DrawColor();
            // Written this way, a NaN alpha is skipped too. The skip also passes over
            // afterGraphic, whereas a visible graphic that is not placed still reaches the hook.
            if (!(color.a > 0.0f)) continue;
            Graphic* g = item.graphic;
            if (item.placed) {
                if (auto* image = dynamic_cast<Image*>(g)) DrawImage(*image, item.rect, color, item.scale);
                else if (auto* label = dynamic_cast<Text*>(g)) DrawText(*label, item.rect, color, item.scale);
            }
            if (hooks.afterGraphic && hooks.afterGraphic(*g)) begin();
        }
        if (hooks.afterCanvas) {
            hooks.afterCanvas(*canvas);
            begin();
        }
    }
    glDisable(GL_BLEND);
    text->DropUnused(frame, kKeepTextFrames);
}

void UiRenderer::Quad(const Rect& r, Vector2 uv0, Vector2 uv1, const Color& c, float radius) {
    // uv0 is the picture's bottom-left, uv1 its top-right.
    auto v = [&](float x, float y, float u, float w) {
        return UiVertex{x, y, u, w, c.r, c.g, c.b, c.a, r.x, r.y, r.x + r.width, r.y + r.height, radius};
    };
    UiVertex a = v(r.x, r.y, uv0.x, uv0.y), b = v(r.x + r.width, r.y, uv1.x, uv0.y);
    UiVertex d = v(r.x + r.width, r.y + r.height, uv1.x, uv1.y), e = v(r.x, r.y + r.height, uv0.x, uv1.y);
    batch.insert(batch.end(), {a, b, d, a, d, e});
}

void UiRenderer::Flush(unsigned texture, bool alphaOnly) {
    if (batch.empty()) return;
    shader.Set("uTextured", texture ? 1.0f : 0.0f);
    shader.Set("uAlphaOnly", alphaOnly ? 1.0f : 0.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(UiVertex)), batch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    renderer->CountDrawCall();
    batch.clear();
}

unsigned UiRenderer::SpriteTexture(const Sprite& s) {
    auto it = sprites.find(&s);
    // The address alone does not identify a sprite, so a cached texture counts only while the
    // owner noted beside it lives. The pixels are read once, at upload.
    if (it != sprites.end() && !it->second.first.expired()) return it->second.second;
    if (it != sprites.end()) {  // a new sprite at a freed address
        glDeleteTextures(1, &it->second.second);
        sprites.erase(it);
    }
    unsigned tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, s.pixels.data());
    // The minifying filter reads mipmaps; without the full chain the texture would be incomplete
    // and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sprites are held by shared pointers; remember which one owns this address.
    sprites[&s] = {std::weak_ptr<const Sprite>(), tex};
    return tex;
}

void UiRenderer::DrawImage(const Image& img, const Rect& placed, const Color& c, float scale) {
    Rect r = img.DrawRectIn(placed);
    if (r.width <= 0 || r.height <= 0) return;
    const Sprite* s = img.sprite.get();
    unsigned tex = 0;
    if (s && s->width > 0 && !s->pixels.empty()) {
        tex = SpriteTexture(*s);
        // SpriteTexture leaves the owner of a new entry empty, which reads as expired; without
        // this line the sprite would be uploaded again on its next draw.
        sprites[s].first = img.sprite;
    }
    // A fill of 0.9999 or more goes to the plain quad below. A partial fill is drawn without
    // rounded corners.
    if (img.type == Image::Type::Filled && img.VisibleFraction() < 0.9999f) {
        float f = img.VisibleFraction();
        if (f <= 0.0f) return;
        if (img.fillMethod == Image::FillMethod::Radial360) {
            RadialFill(r, c, f, img.fillOrigin);
        } else if (img.fillMethod == Image::FillMethod::Horizontal) {
            bool fromRight = img.fillOrigin == 1;
            // The picture is uncovered, not squeezed: with x 100, width 200 and f 0.25, filling
            // from the right gives x 250, width 50 and u from 0.75 to 1.
            Rect part{fromRight ? r.x + r.width * (1 - f) : r.x, r.y, r.width * f, r.height};
            Quad(part, {fromRight ? 1 - f : 0.0f, 1.0f}, {fromRight ? 1.0f : f, 0.0f}, c);
        } else {
            bool fromTop = img.fillOrigin == 1;
            Rect part{r.x, fromTop ? r.y + r.height * (1 - f) : r.y, r.width, r.height * f};
            Quad(part, {0.0f, fromTop ? f : 1.0f}, {1.0f, fromTop ? 0.0f : 1.0f - f}, c);
        }
    } else if (img.type == Image::Type::Sliced && s && tex) {
        Sliced(r, *s, c, scale);
    } else {
        // Also reached by a Sliced image with no usable sprite, which becomes a flat colour.
        // Corners are rounded only without a texture.
        Quad(r, {0.0f, 1.0f}, {1.0f, 0.0f}, c, tex ? 0.0f : img.cornerRadius * scale);
    }
    Flush(tex);
}

void UiRenderer::RadialFill(const Rect& r, const Color& c, float amount, int origin) {
    // Clockwise from the origin side (0 bottom, 1 right, 2 top, 3 left), as a fan clipped to the rect.
    const float start = math::Pi - static_cast<float>(origin) * 0.5f * math::Pi;  // angle from +y, clockwise
    Vector2 centre = r.Center();
    Vector2 half = r.Size() * 0.5f;
    auto edge = [&](float a) {
        // Follows the ray at angle a to the nearer side of the rectangle. With half 100 by 50 and
        // a at 45 degrees, t is min(141.4, 70.7), which lands at (50, 50) from the centre.
        Vector2 d(std::sin(a), std::cos(a));
        float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                           std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        return centre + d * t;
    };
    auto vert = [&](Vector2 p) {
        float u = (p.x - r.x) / r.width, v = 1.0f - (p.y - r.y) / r.height;
        return UiVertex{p.x, p.y, u, v, c.r, c.g, c.b, c.a, r.x, r.y, r.x + r.width, r.y + r.height, 0.0f};
    };
    // Half a turn takes 64 slices of about 2.8 degrees; a tiny amount still gets 4.
    const int steps = std::max(4, static_cast<int>(std::ceil(amount * 128)));
    float sweep = amount * 2.0f * math::Pi;
    for (int i = 0; i < steps; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        batch.insert(batch.end(), {vert(centre), vert(edge(a0)), vert(edge(a1))});
    }
}

void UiRenderer::Sliced(const Rect& r, const Sprite& s, const Color& c, float scale) {
    // Border in picture pixels: left, bottom, right, top; corners keep their size.
    float l = s.border.x, b = s.border.y, rt = s.border.z, t = s.border.w;
    // With x 0, width 100, side borders of 10 and scale 2, the cuts are 0, 20, 80, 100; on a
    // sprite 40 wide, u is 0, 0.25, 0.75, 1.
    float xs[4] = {r.x, r.x + l * scale, r.x + r.width - rt * scale, r.x + r.width};
    float ys[4] = {r.y, r.y + b * scale, r.y + r.height - t * scale, r.y + r.height};
    float us[4] = {0, l / s.width, 1 - rt / s.width, 1};
    float vs[4] = {1, 1 - b / s.height, t / s.height, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Borders of zero give empty cells, and a rectangle narrower than its two corners
            // gives a middle column of negative width.
            if (cell.width <= 0 || cell.height <= 0) continue;
            Quad(cell, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

void UiRenderer::DrawText(const Text& label, const Rect& r, const Color& c, float scale) {
    if (label.text.empty()) return;
    Vector2 pivot = label.AlignmentPivot();
    TextRequest req;
    req.text = label.text;
    req.font = label.font;
    req.pixelSize = std::max(1, static_cast<int>(std::lround(label.PixelFontSizeAt(scale))));
    req.wrapWidth = std::max(0, static_cast<int>(std::floor(r.width)));
    req.align = static_cast<int>(std::lround(pivot.x * 2.0f));
    auto place = [&](const TextTexture& t, int grow) {
        // An outlined texture is taken to be grow pixels larger on each side, so the glyphs of
        // both layers meet: 100 pixels of text centred in 200 start at 50, and with an outline of
        // 3 the 106 wide texture starts at 47. Rounding puts the quad on whole pixels.
        float x = r.x + (r.width - static_cast<float>(t.width - 2 * grow)) * pivot.x - static_cast<float>(grow);
        float y = r.y + (r.height - static_cast<float>(t.height - 2 * grow)) * pivot.y - static_cast<float>(grow);
        return Rect{std::round(x), std::round(y), static_cast<float>(t.width), static_cast<float>(t.height)};
    };
    int outline = static_cast<int>(std::lround(label.outlineWidth * scale));
    // The outline goes first so the glyphs cover it, and it fades with the label's alpha. Widths
    // that round to 0 draw none.
    if (outline > 0) {
        TextRequest o = req;
        o.outline = outline;
        if (const TextTexture* t = text->Get(o, frame)) {
            Color oc = label.outlineColor;
            oc.a *= c.a;
            Quad(place(*t, outline), {0, 1}, {1, 0}, oc);
            Flush(t->texture);
        }
    }
    if (const TextTexture* t = text->Get(req, frame)) {
        Quad(place(*t, 0), {0, 1}, {1, 0}, c);
        Flush(t->texture);
    }
}

}  // namespace engine::render
