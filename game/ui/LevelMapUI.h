#pragma once
// The level map: every level on a winding path from the bottom (level 1) up,
// each with its best stars and the colour of the pit it plays in, the stored
// level marked. A level already won is replayed by tapping it; the stored
// level stays where it is. The path scrolls by dragging, the mouse wheel and
// the keys (arrows, W/S, Page Up/Down, Home, End); Esc or the close button
// leaves it.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/ui/CanvasGroupUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class LevelMapUI : public CanvasGroupUI {
public:
    static engine::Ref<LevelMapUI> Instance;

    // The scrolled path, and the area it shows through (between the header and the footer).
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::Text> starsText;
    // The footer's button back to the stored level, and its label.
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> playLabel;
    engine::SpriteRef starIcon;
    engine::SpriteRef starSlotIcon;
    // Reference pixels between two levels on the path, and the path's swing to either side.
    float nodeSpacing = 170.0f;
    float pathSwing = 190.0f;
    // The pits' colours, in the order of the level provider's pits.
    std::vector<engine::Color> pitColors;
    engine::Color lockedColor{0.62f, 0.6f, 0.72f, 1.0f};

    // Opens the map scrolled to the stored level.
    void Open();
    void Close();
    // What a tap on level `n` (zero-based) does: replays a won level, goes
    // back to the stored one, or leaves a level not yet reached alone.
    void OnLevelTapped(int n);
    // The footer's button: back to the stored level.
    void PlayStoredLevel();
    // Scrolls the path by `pixels` reference pixels (positive shows higher levels).
    void ScrollBy(float pixels);
    void ScrollToLevel(int n);

    bool IsOpen() const;
    static bool AnyOpen();
    float Scroll() const { return scroll; }
    float MaxScroll() const;
    int NodeCount() const { return static_cast<int>(nodes.size()); }
    // The node drawn for level `n`, for tests and the bot; null before the map was built.
    engine::GameObject* Node(int n) const;

    // The pit a level plays in, by name.
    static std::string PitOf(int n);
    // The text of the header's star count: "45 / 300".
    static std::string StarsLine(int stars, int levels);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

private:
    struct PathNode {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> label;
        std::vector<engine::Ref<engine::Image>> stars;
        float y = 0;
    };
    void Build();
    void Refresh();
    void ApplyScroll();
    void ReadKeys();
    engine::Color PitColor(int level) const;
    engine::Vector2 NodePosition(int n) const;
    float ViewHeight() const;

    std::vector<PathNode> nodes;
    std::vector<engine::Ref<engine::GameObject>> decor;  // dots and pit banners, with their heights
    std::vector<float> decorY;
    engine::Ref<engine::GameObject> marker;
    float scroll = 0;
    float velocity = 0;  // reference pixels per second, after a flick
    bool dragging = false;
    bool open = false;
    float markerClock = 0;
};
