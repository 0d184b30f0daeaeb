#pragma once
// The album screen: one row per set (its pit's name, its reward or
// "Complete!") with a place for each of its toy kinds, the ones caught shown
// as themselves and the others as dark silhouettes, and the fill at the top.
// Reached from the HUD's album button; closed by its own button.
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/CanvasGroupUI.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class AlbumUI : public CanvasGroupUI {
public:
    static engine::Ref<AlbumUI> Instance;

    engine::Ref<engine::Text> summaryText;
    engine::Ref<engine::RectTransform> rows;
    engine::Ref<engine::Button> closeButton;

    float rowHeight = 150.0f;
    float slotSize = 72.0f;
    float slotGap = 8.0f;

    static constexpr float previewScale = 62.0f;

    bool Open() const;
    void Show() override;
    void Hide() override;

private:
    void Build();
    engine::GameObject* MakeSlot(engine::GameObject* row, const std::string& kind, bool caught, int index);
};
