/*
 * Rebuilds the album's rows from the save data each time the panel is shown. Show fades the panel
 * in, has completed sets paid, then calls Build, which clears what hangs under `rows` and makes a
 * row per set, with MakeSlot adding one card per toy kind. The rows are not updated in between, so
 * a toy caught while the panel is up appears at the next Show.
 */
#include "game/ui/AlbumUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Album.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/level/LevelPits.h"
#include "game/level/ToyResources.h"

using engine::Vector2;

engine::Ref<AlbumUI> AlbumUI::Instance;

namespace {
const engine::Color Ink(0.17f, 0.11f, 0.35f, 1.0f);  // the result screens' dark purple
const engine::Color Silhouette(0.16f, 0.13f, 0.26f, 1.0f);

// Anchors are fractions of the parent. Where the two differ on an axis, `size` is added to the
// span between them, so a width of 0 fills the parent and -40 leaves 40 units free.
engine::RectTransform* Rect(engine::GameObject* g, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                            Vector2 at) {
    auto* r = g->AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->anchoredPosition = at;
    return r;
}

engine::Text* Label(engine::GameObject* g, const std::string& text, int size, engine::TextAnchor align,
                    engine::Color color) {
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->font = "DejaVuSans-Bold";
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->raycastTarget = false;
    return t;
}
}  // namespace

// Stays true during the fade-out, because the object is deactivated only when the fade ends.
bool AlbumUI::Open() const { return gameObject->ActiveSelf(); }

void AlbumUI::Show() {
    CanvasGroupUI::Show();
    // Paying and filling both work on the save data, so without a save system the panel still
    // opens, but with no rows.
    if (SaveLoadSystem::Instance) Album::PayCompletedSets();
    Build();
    // Hide switched the button off, so each Show has to switch it on again.
    CLAW_REQUIRE(closeButton).SetInteractable(true);
}

void AlbumUI::Hide() {
    CanvasGroupUI::Hide();
    // The panel stays active while it fades; with the button off, a second press cannot start the
    // fade over.
    CLAW_REQUIRE(closeButton).SetInteractable(false);
}

void AlbumUI::Build() {
    engine::RectTransform& root = CLAW_REQUIRE(rows);
    // A copy of the child list, so destroying the children cannot disturb the loop that walks it.
    const std::vector<engine::Transform*> old = root.transform->Children();
    for (engine::Transform* child : old) engine::Object::Destroy(child->gameObject);
    // Old rows are already gone here, while the summary keeps its last text.
    if (!SaveLoadSystem::Instance) return;
    const AlbumFill fill = Album::Fill();
    if (engine::Text* t = summaryText.Get())
        t->text = std::to_string(fill.toys) + " of " + std::to_string(fill.toysTotal) + " toys, " +
                  std::to_string(fill.sets) + " of " + std::to_string(fill.setsTotal) + " sets";
    const auto& sets = Album::Sets();
    const auto& caught = SLS::Data().Game.Album.Value();
    for (size_t i = 0; i < sets.size(); ++i) {
        const AlbumSet& set = sets[i];
        const bool complete = Album::Complete(set, caught);
        engine::GameObject* row = engine::GameObject::Create(set.pit, root.transform);
        // Rows hang from the top edge, each `rowHeight` below the one before and 10 units shorter
        // than that step, which leaves the gap. At 150 they are 140 tall and start at 0, -150,
        // -300.
        Rect(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, rowHeight - 10}, {0, -static_cast<float>(i) * rowHeight});
        auto* bg = row->AddComponent<engine::Image>();
        bg->color = complete ? engine::Color(1.0f, 0.93f, 0.6f, 1.0f) : engine::Color(1, 1, 1, 0.7f);
        bg->cornerRadius = 24;
        bg->raycastTarget = false;

        engine::GameObject* title = engine::GameObject::Create("Title", row->transform);
        // Title and state share one strip across the row, inset 20 units on either side; only
        // their left and right alignment keeps them apart, so a very long title could run into the
        // state.
        Rect(title, {0, 1}, {1, 1}, {0, 1}, {-40, 44}, {20, -6});
        Label(title, LevelPits::Title(set.pit), 30, engine::TextAnchor::MiddleLeft, Ink);
        engine::GameObject* state = engine::GameObject::Create("State", row->transform);
        Rect(state, {0, 1}, {1, 1}, {1, 1}, {-40, 44}, {-20, -6});
        Label(state, complete ? "Complete!" : "+" + std::to_string(Album::SetDiamonds) + " diamonds", 26,
              engine::TextAnchor::MiddleRight, complete ? engine::Color(0.85f, 0.45f, 0.0f, 1.0f) : Ink);
        for (size_t k = 0; k < set.kinds.size(); ++k)
            MakeSlot(row, set.kinds[k], Album::Caught(set.kinds[k]), static_cast<int>(k));
    }
}

// A place on the row: a round card with a small still copy of the toy, dark
// all over while the kind has not been caught.
engine::GameObject* AlbumUI::MakeSlot(engine::GameObject* row, const std::string& kind, bool caught, int index) {
    // Slots are placed by their centre from the row's lower left corner. With size 72 and gap 8
    // the centres lie at x = 56, 136, 216 and y = 48, so a card's top is at 84, just under the
    // title strip, whose bottom is at 90 in a row 140 tall.
    engine::GameObject* slot = engine::GameObject::Create(kind, row->transform);
    Rect(slot, {0, 0}, {0, 0}, {0.5f, 0.5f}, {slotSize, slotSize},
         {20 + slotSize / 2 + index * (slotSize + slotGap), 12 + slotSize / 2});
    auto* card = slot->AddComponent<engine::Image>();
    card->color = caught ? engine::Color(1, 1, 1, 1) : engine::Color(0.82f, 0.78f, 0.9f, 1.0f);
    // Half the side as corner radius turns the square into a circle.
    card->cornerRadius = slotSize / 2;
    card->raycastTarget = false;
    engine::TemplateRef toy = ToyResources::LoadToy(kind, this, "AlbumUI");
    // A kind whose toy can't be loaded keeps its bare card, so the other slots stay in place.
    if (!toy) return slot;
    engine::GameObject* preview = engine::Instantiate(toy, slot->transform);
    if (!preview) return slot;
    preview->name = kind + " preview";
    // The copy would otherwise carry the toy's own tag and could be found by a search for it.
    preview->tag = "Untagged";
    engine::Transform* t = preview->transform;
    // Multiplies the template's own scale instead of replacing it, so kinds keep their sizes
    // relative to one another.
    t->SetLocalScale(t->LocalScale() * previewScale);
    // A toy stands on its origin: lowered so that it sits in the middle of its card.
    t->SetLocalPosition(engine::Vector3(0, -slotSize * 0.22f, 0));
    t->SetLocalEulerAngles(engine::Vector3(0, 200, 0));
    // A picture only: it neither falls nor counts as a toy.
    if (auto* body = preview->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    for (auto* collider : preview->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
    if (!caught)
        for (auto* mesh : preview->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // Colour alone would not do: shine, metal or glow would still give the toy's surface
            // away, so these are flattened too.
            mesh->material.baseColor = Silhouette;
            mesh->material.roughness = 1.0f;
            mesh->material.metallic = 0.0f;
            mesh->material.emission = engine::Color(0, 0, 0, 1);
            mesh->castShadows = false;
        }
    return slot;
}

CLAW_REGISTER_COMPONENT(AlbumUI) {
    t.Field("fadeTime", &AlbumUI::fadeTime);
    t.Field("summaryText", &AlbumUI::summaryText);
    t.Field("rows", &AlbumUI::rows);
    t.Field("closeButton", &AlbumUI::closeButton);
    t.Field("rowHeight", &AlbumUI::rowHeight);
    t.Field("slotSize", &AlbumUI::slotSize);
    t.Field("slotGap", &AlbumUI::slotGap);
    t.Command("Show", &AlbumUI::Show);
    t.Command("Hide", &AlbumUI::Hide);
}
