/*
 * Reads the prefs store's save problem each frame until it is not empty, then builds a canvas, a
 * red strip and a line of text on the component's own object. Create puts that object out of reach
 * of scene loads, so one call covers the whole run. Nothing here takes the strip down again, even
 * if the problem clears later.
 */
#include "app/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;

SaveNotice* SaveNotice::Create() {
    GameObject* go = GameObject::Create("SaveNotice");
    Object::DontDestroyOnLoad(go);
    return go->AddComponent<SaveNotice>();
}

void SaveNotice::Update() {
    if (!shown && !Prefs::Store().SaveProblem().empty()) Show();
}

void SaveNotice::Show() {
    // Set before anything is built, so Update's test fails from then on and the canvas is added
    // only once.
    shown = true;
    gameObject->AddComponent<RectTransform>();
    Canvas* canvas = gameObject->AddComponent<Canvas>();
    canvas->sortingOrder = 10000;  // above every screen of the game

    GameObject* strip = GameObject::Create("Strip", transform);
    auto* rt = strip->AddComponent<RectTransform>();
    // Both anchors lie on the top edge, so the width is the parent's less 200 units, 100 on each
    // side.
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    // Below the counters and the level label, over the back of the pit.
    rt->sizeDelta = {-200.0f, 44.0f};
    rt->anchoredPosition = {0.0f, -262.0f};
    auto* back = strip->AddComponent<Image>();
    back->color = Color(0.55f, 0.08f, 0.08f, 0.85f);
    back->cornerRadius = 12.0f;
    back->raycastTarget = false;  // it tells; it never takes a press from the game

    GameObject* label = GameObject::Create("Text", strip->transform);
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->anchorMin = {0.0f, 0.0f};
    lrt->anchorMax = {1.0f, 1.0f};
    lrt->sizeDelta = {0.0f, 0.0f};
    auto* text = label->AddComponent<Text>();
    text->text = Message;
    text->fontSize = 24;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::White();
    text->raycastTarget = false;
}

}  // namespace app
