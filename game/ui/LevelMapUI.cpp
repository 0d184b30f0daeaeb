/*
 * Draws the level path as a scrolling column of nodes and turns taps on them into play requests to
 * GameC. The objects are built when the map opens with no nodes yet; each opening then repaints
 * them from the save data and scrolls to the stored level. Drags, keys, the wheel and the glide
 * after a flick change one scroll value, and ApplyScroll clamps it, moves the path and switches
 * far-off objects off. The open flag gates taps, drags and the per-frame update, so the map stops
 * reacting as soon as it starts to close.
 */
#include "game/ui/LevelMapUI.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/LevelRewards.h"
#include "game/core/SLS.h"
#include "game/level/LevelPits.h"

engine::Ref<LevelMapUI> LevelMapUI::Instance;

namespace {
using engine::Color;
using engine::KeyCode;
using engine::Vector2;

constexpr float NodeSize = 112.0f;      // the tappable ring; 44 CSS px is about 81 reference pixels on a phone
constexpr float FaceSize = 92.0f;
constexpr float StarSize = 34.0f;
constexpr float BottomMargin = 150.0f;  // below level 1, and above the last level
constexpr float KeyStep = 170.0f;       // one level a press of an arrow key
constexpr float WheelStep = 120.0f;     // reference pixels a notch of the wheel
constexpr float TapSlop = 14.0f;        // screen pixels a finger may wander and still tap
constexpr float Friction = 5.0f;        // how fast a flick dies away, per second

const Color Ink{43 / 255.0f, 27 / 255.0f, 90 / 255.0f, 1.0f};
const Color Gold{1.0f, 201 / 255.0f, 60 / 255.0f, 1.0f};

// Positions count from the middle of the parent's bottom edge to the element's centre: x runs to
// either side of the middle and y upwards. NodePosition and the scroll arithmetic rely on this.
engine::RectTransform* Place(engine::GameObject* go, Vector2 position, Vector2 size) {
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
}

// Half the size as corner radius turns a square element into a circle, so `size` has to match the
// size the element was given.
engine::Image* Disc(engine::GameObject* go, Color color, float size, bool takesPresses) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = size * 0.5f;
    image->raycastTarget = takesPresses;
    return image;
}

engine::GameObject* Child(engine::Transform* parent, const std::string& name) {
    return engine::GameObject::Create(name, parent);
}

// A tap on a level of the map; a press that became a drag scrolls instead.
class LevelMapNode : public engine::Component {
public:
    int level = 0;
    engine::Ref<LevelMapUI> map;
    void OnPointerClick(const engine::PointerEventData& e) override {
        const Vector2 moved = e.position - e.pressPosition;
        // The two axes are checked apart, and the limit itself still taps: a press that moved 14
        // by 14 pixels opens the level, one that moved 15 on either axis does not.
        if (std::abs(moved.x) > TapSlop || std::abs(moved.y) > TapSlop) return;
        if (LevelMapUI* m = map.Get()) m->OnLevelTapped(level);
    }
};
}  // namespace

void LevelMapUI::Awake() {
    CanvasGroupUI::Awake();
    // The first map to wake keeps the shared reference. OnDestroy clears it only when it points at
    // the map being destroyed, so another map going away leaves it in place.
    if (!Instance) Instance = this;
}

void LevelMapUI::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

bool LevelMapUI::IsOpen() const { return open; }

bool LevelMapUI::AnyOpen() {
    const LevelMapUI* map = Instance.Get();
    return map && map->open;
}

std::string LevelMapUI::StarsLine(int stars, int levels) {
    return std::to_string(stars) + " / " + std::to_string(levels * LevelRewards::MaxStars);
}

std::string LevelMapUI::PitOf(int n) { return LevelPits::PitName(n); }

// The pits' colours in the pits' order; more pits than colours reuse them.
Color LevelMapUI::PitColor(int n) const {
    const int pit = LevelPits::PitIndex(n);
    // With no colours set, or for a level without a pit, a fixed pink stands in; this also keeps
    // the modulo below from dividing by zero. With 4 colours, pit 5 takes colour 1.
    if (pitColors.empty() || pit < 0) return Color{1.0f, 0.37f, 0.64f, 1.0f};
    return pitColors[static_cast<size_t>(pit) % pitColors.size()];
}

// The path winds from side to side as it climbs.
Vector2 LevelMapUI::NodePosition(int n) const {
    // With the default spacing and swing, level 0 sits at (0, 150), level 1 at about (136, 320)
    // and level 2 at about (190, 490). The y grows evenly with n, which the scroll height and
    // ScrollToLevel depend on.
    return {std::sin(static_cast<float>(n) * 0.8f) * pathSwing, BottomMargin + static_cast<float>(n) * nodeSpacing};
}

engine::GameObject* LevelMapUI::Node(int n) const {
    // A number outside the built nodes gives null, so callers may ask for any level.
    if (n < 0 || n >= static_cast<int>(nodes.size())) return nullptr;
    return nodes[static_cast<size_t>(n)].root.Get();
}

// Built once, the first time the map opens: a node per level, dots between
// them, and a banner where the path enters another pit.
void LevelMapUI::Build() {
    engine::RectTransform& path = CLAW_REQUIRE(content);
    const GameC* game = GameC::Instance.Get();
    // Without a GameC there are no levels, and the node list stays empty.
    const int count = game ? game->LevelsPlayable() : 0;
    nodes.clear();
    decor.clear();
    decorY.clear();
    // The stored level's halo goes behind everything on the path: it is made first.
    engine::GameObject* halo = Child(path.transform, "Marker");
    Place(halo, {0, 0}, {NodeSize + 28, NodeSize + 28});
    Disc(halo, Gold, NodeSize + 28, false);
    marker = halo;
    std::set<std::string> seenPits;
    for (int n = 0; n < count; ++n) {
        const Vector2 at = NodePosition(n);
        // The last level has no path beyond it, so it gets no dots.
        if (n + 1 < count) {
            const Vector2 next = NodePosition(n + 1);
            for (int d = 1; d <= 3; ++d) {
                // The dots stand at a quarter, half and three quarters of the way: between heights
                // 150 and 320 they are at 192.5, 235 and 277.5.
                const Vector2 p = at + (next - at) * (static_cast<float>(d) / 4.0f);
                engine::GameObject* dot = Child(path.transform, "Dot");
                Place(dot, p, {16, 16});
                Disc(dot, Color{1, 1, 1, 0.55f}, 16, false);
                // `decor` and `decorY` are filled in pairs, as ApplyScroll looks up the height of
                // decor[i] in decorY[i]. A push to one without the other would switch the wrong
                // objects on and off.
                decor.emplace_back(dot);
                decorY.push_back(p.y);
            }
        }
        // A pit is named where the path first enters it.
        const std::string pit = PitOf(n);
        // insert reports true only for a name not seen before, so a pit the path comes back to
        // gets no second banner.
        if (!pit.empty() && seenPits.insert(pit).second) {
            // Half a spacing below the node puts the banner between this level and the one before;
            // for level 0 that is 150 - 85 = 65. It goes to the side the node does not lean to,
            // and to the right when the node is in the middle.
            const float y = at.y - nodeSpacing * 0.5f;
            engine::GameObject* banner = Child(path.transform, "PitBanner");
            Place(banner, {at.x > 0 ? -170.0f : 170.0f, y}, {260, 54});
            auto* plate = banner->AddComponent<engine::Image>();
            plate->color = PitColor(n);
            plate->cornerRadius = 27;
            plate->raycastTarget = false;
            engine::GameObject* name = Child(banner->transform, "Name");
            auto* rt = name->AddComponent<engine::RectTransform>();
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->sizeDelta = {0, 0};
            auto* text = name->AddComponent<engine::Text>();
            text->text = LevelPits::Title(pit);
            text->font = "DejaVuSans-Bold";
            text->fontSize = 28;
            text->alignment = engine::TextAnchor::MiddleCenter;
            text->outlineColor = Ink;
            text->outlineWidth = 2;
            text->raycastTarget = false;
            decor.emplace_back(banner);
            decorY.push_back(y);
        }

        PathNode node;
        node.y = at.y;
        engine::GameObject* root = Child(path.transform, "Level " + std::to_string(n + 1));
        Place(root, at, {NodeSize, NodeSize});
        // The rim keeps the pit's colour, darkened, even on a level not reached yet.
        const Color pitColor = PitColor(n);
        // Only this ring takes presses. The face, number and stars on top of it do not, so a tap
        // anywhere on the ring reaches the LevelMapNode on the same object.
        Disc(root, Color{pitColor.r * 0.55f, pitColor.g * 0.55f, pitColor.b * 0.55f, 1.0f}, NodeSize, true);
        auto* tap = root->AddComponent<LevelMapNode>();
        tap->level = n;
        tap->map = this;
        engine::GameObject* face = Child(root->transform, "Face");
        auto* faceRect = face->AddComponent<engine::RectTransform>();
        faceRect->sizeDelta = {FaceSize, FaceSize};
        node.face = Disc(face, PitColor(n), FaceSize, false);
        engine::GameObject* label = Child(root->transform, "Number");
        auto* labelRect = label->AddComponent<engine::RectTransform>();
        labelRect->sizeDelta = {FaceSize, FaceSize};
        auto* text = label->AddComponent<engine::Text>();
        text->text = std::to_string(n + 1);
        text->font = "DejaVuSans-Bold";
        // Three digits, from level number 100 on, need the smaller size to fit the face.
        text->fontSize = n + 1 >= 100 ? 34 : 40;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->outlineColor = Ink;
        text->outlineWidth = 3;
        text->raycastTarget = false;
        node.label = text;
        for (int s = 0; s < LevelRewards::MaxStars; ++s) {
            engine::GameObject* star = Child(root->transform, "Star" + std::to_string(s + 1));
            auto* rt = star->AddComponent<engine::RectTransform>();
            rt->sizeDelta = {StarSize, StarSize};
            // The stars hang below the ring at x = -36, 0 and 36, the middle one 6 lower, which
            // makes a shallow arc. Their sprites are not set here: Refresh picks them.
            rt->anchoredPosition = {static_cast<float>(s - 1) * 36.0f, s == 1 ? -70.0f : -64.0f};
            auto* image = star->AddComponent<engine::Image>();
            image->preserveAspect = true;
            image->raycastTarget = false;
            node.stars.emplace_back(image);
        }
        node.root = root;
        nodes.push_back(std::move(node));
    }
    // The height runs from the bottom margin to the same margin above the last level: 100 levels
    // at the default spacing give 300 + 99 * 170 = 17130. MaxScroll reads this value, so it has to
    // be set before the first scroll. The max keeps an empty path from shrinking below its
    // margins.
    path.sizeDelta = {720.0f, BottomMargin * 2 + static_cast<float>(std::max(0, count - 1)) * nodeSpacing};
}

// Stars, locks and the marker as the save document has them now.
void LevelMapUI::Refresh() {
    const GameC* game = GameC::Instance.Get();
    const GameData& data = SLS::Data().Game;
    const int stored = data.Level.Value();
    int total = 0;
    for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
        PathNode& node = nodes[static_cast<size_t>(n)];
        const int best = LevelRewards::BestStars(data.Stars.Value(), n);
        total += best;
        // Without a GameC each level is drawn as locked.
        const bool playable = game && game->CanPlay(n);
        if (engine::Image* face = node.face.Get()) face->color = playable ? PitColor(n) : lockedColor;
        if (engine::Text* label = node.label.Get()) label->color = playable ? Color::White() : Color{1, 1, 1, 0.7f};
        for (int s = 0; s < static_cast<int>(node.stars.size()); ++s) {
            engine::Image* star = node.stars[static_cast<size_t>(s)].Get();
            if (!star) continue;
            // The stars fill from the left: a best of 2 gives two full stars and leaves the slots
            // after them empty.
            star->sprite = s < best ? starIcon : starSlotIcon;
            // Locked levels show no stars at all, and the stored level shows its row only once it
            // has earned one, so empty slots appear just on levels the player can replay or has
            // scored on.
            star->gameObject->SetActive(playable && (n != stored || best > 0));
        }
    }
    if (engine::GameObject* halo = marker.Get()) {
        // A stored level past the last node is held to the last one: with 100 nodes, a stored 100
        // puts the halo on node 99. The inner max keeps the upper bound valid when there are no
        // nodes.
        const Vector2 at = NodePosition(std::clamp(stored, 0, std::max(0, static_cast<int>(nodes.size()) - 1)));
        if (auto* rt = halo->GetComponent<engine::RectTransform>()) rt->anchoredPosition = at;
    }
    if (engine::Text* text = starsText.Get()) text->text = StarsLine(total, static_cast<int>(nodes.size()));
    if (engine::Text* text = playLabel.Get()) text->text = "Play Level " + std::to_string(stored + 1);
}

void LevelMapUI::Open() {
    // Building comes first, because Refresh paints the nodes and ScrollToLevel needs the path's
    // height. Later openings keep the nodes and only repaint them.
    if (nodes.empty()) Build();
    open = true;
    // Each opening starts at rest, whatever drag or flick the last one ended in.
    velocity = 0;
    dragging = false;
    Show();
    Refresh();
    ScrollToLevel(SLS::Data().Game.Level.Value());
}

void LevelMapUI::Close() {
    if (!open) return;
    // Cleared before Hide, so taps, drags and keys are ignored from here on, even if the panel is
    // still in sight.
    open = false;
    Hide();
}

void LevelMapUI::OnLevelTapped(int n) {
    // A second tap after the map began to close must not start another level.
    if (!open) return;
    GameC* game = GameC::Instance.Get();
    if (!game || !game->CanPlay(n)) return;  // not reached yet: nothing to play
    // The level on screen, still running: the map only looked at the path.
    if (n == game->CurrentLevel() && !game->LevelEnded()) {
        Close();
        return;
    }
    // Any other playable level, or the current one once it has ended, is started anew. With level
    // 5 still running, tapping 5 only closes the map, while tapping 3 closes it and plays 3.
    Close();
    game->PlayLevel(n);
}

void LevelMapUI::PlayStoredLevel() { OnLevelTapped(SLS::Data().Game.Level.Value()); }

float LevelMapUI::ViewHeight() const {
    const engine::RectTransform* view = viewport.Get();
    // The fixed height stands in when no viewport is set, so the scroll sums still have a usable
    // value.
    return view ? view->RectSize().y : 1000.0f;
}

float LevelMapUI::MaxScroll() const {
    const engine::RectTransform* path = content.Get();
    // A path shorter than the view cannot scroll at all; one of 17130 in a view of 1000 scrolls up
    // to 16130.
    return path ? std::max(0.0f, path->sizeDelta.y - ViewHeight()) : 0.0f;
}

void LevelMapUI::ScrollBy(float pixels) {
    scroll += pixels;
    ApplyScroll();
}

// The level sits a third of the way up the view, so the way ahead shows.
void LevelMapUI::ScrollToLevel(int n) {
    velocity = 0;
    // In a view 900 high, level 10 at height 1850 gives a scroll of 1550. Level 0 would give 150 -
    // 300 = -150, which ApplyScroll raises to 0. A negative n, as the End key passes when there
    // are no nodes, counts as level 0.
    scroll = NodePosition(std::max(0, n)).y - ViewHeight() / 3.0f;
    ApplyScroll();
}

// The path moves under the view; what lies well outside it is switched off,
// so a hundred levels cost no more to draw than the handful on screen.
void LevelMapUI::ApplyScroll() {
    // Callers may pass any value; it is brought into range here before anything uses it.
    scroll = std::clamp(scroll, 0.0f, MaxScroll());
    engine::RectTransform* path = content.Get();
    if (!path) return;
    path->anchoredPosition = {0.0f, -scroll};
    // The heights are centres, so two node sizes (224) are added at both ends to keep an object
    // from vanishing while part of it still shows. At scroll 1000 in a view of 1000, heights from
    // 776 to 2224 stay on.
    const float low = scroll - NodeSize * 2, high = scroll + ViewHeight() + NodeSize * 2;
    auto shown = [&](float y) { return y >= low && y <= high; };
    // SetActive is called only on a change of state, since this runs on each scroll step and most
    // objects keep theirs.
    for (PathNode& node : nodes)
        if (engine::GameObject* go = node.root.Get(); go && go->ActiveSelf() != shown(node.y)) go->SetActive(shown(node.y));
    for (size_t i = 0; i < decor.size(); ++i)
        if (engine::GameObject* go = decor[i].Get(); go && go->ActiveSelf() != shown(decorY[i])) go->SetActive(shown(decorY[i]));
}

void LevelMapUI::ReadKeys() {
    // A page is less than the full view, so a fifth of what was in sight stays there to find the
    // place by.
    const float page = ViewHeight() * 0.8f;
    if (engine::Input::GetKeyDown(KeyCode::UpArrow) || engine::Input::GetKeyDown(KeyCode::W)) ScrollBy(KeyStep);
    if (engine::Input::GetKeyDown(KeyCode::DownArrow) || engine::Input::GetKeyDown(KeyCode::S)) ScrollBy(-KeyStep);
    if (engine::Input::GetKeyDown(KeyCode::PageUp)) ScrollBy(page);
    if (engine::Input::GetKeyDown(KeyCode::PageDown)) ScrollBy(-page);
    if (engine::Input::GetKeyDown(KeyCode::Home)) ScrollToLevel(0);
    if (engine::Input::GetKeyDown(KeyCode::End)) ScrollToLevel(NodeCount() - 1);
    if (engine::Input::GetKeyDown(KeyCode::Return)) PlayStoredLevel();
    if (engine::Input::GetKeyDown(KeyCode::Escape)) Close();
    if (const float wheel = engine::Input::MouseScrollDelta(); wheel != 0.0f) {
        // The wheel takes over from a flick, which would otherwise go on moving the path.
        velocity = 0;
        ScrollBy(wheel * WheelStep);
    }
}

void LevelMapUI::Update() {
    if (!open) return;
    ReadKeys();
    // Unscaled time keeps the glide and the halo moving when game time is slowed or stopped.
    const float dt = engine::Time::UnscaledDeltaTime();
    // During a drag OnDrag already moves the path; gliding as well would move it twice.
    if (!dragging && velocity != 0.0f) {
        ScrollBy(velocity * dt);
        // Exponential decay slows the glide alike at any frame rate: about 37% of the speed is
        // left after 0.2 seconds. A flick of 2000 pixels per second travels roughly 2000 / 5 = 400
        // pixels. The line below ends it once it is too slow to matter or has reached an end of
        // the path.
        velocity *= std::exp(-Friction * dt);
        if (std::abs(velocity) < 20.0f || scroll <= 0.0f || scroll >= MaxScroll()) velocity = 0;
    }
    // The stored level's halo breathes.
    markerClock += dt;
    if (engine::GameObject* halo = marker.Get()) {
        // The scale swings between 0.92 and 1.08, one breath taking about 1.6 seconds.
        const float s = 1.0f + 0.08f * std::sin(markerClock * 4.0f);
        halo->transform->SetLocalScale({s, s, 1.0f});
    }
}

// Dragging the path up shows lower levels: the finger moves the path with it.
void LevelMapUI::OnDrag(const engine::PointerEventData& e) {
    if (!open) return;
    const engine::RectTransform* path = content.Get();
    const float scale = path ? std::max(0.01f, path->ScaleFactor()) : 1.0f;
    // Screen pixels become reference pixels, with the sign turned: an upward move of 30 at a scale
    // factor of 1.5 scrolls by -20. The floor on the scale above prevents a division by zero.
    const float pixels = -e.delta.y / scale;
    dragging = true;
    ScrollBy(pixels);
    const float dt = std::max(1e-3f, engine::Time::UnscaledDeltaTime());
    // Blending in 40% of the newest speed evens out jerky steps: from rest, two steps at 1000
    // pixels per second give 400, then 640. The floor on dt keeps a frame of no length from
    // dividing by zero.
    velocity = velocity * 0.6f + (pixels / dt) * 0.4f;
}

// The velocity is left as it is, so Update carries the path on from the drag's last speed.
void LevelMapUI::OnEndDrag(const engine::PointerEventData&) { dragging = false; }

CLAW_REGISTER_COMPONENT(LevelMapUI) {
    t.Field("fadeTime", &LevelMapUI::fadeTime);
    t.Field("content", &LevelMapUI::content);
    t.Field("viewport", &LevelMapUI::viewport);
    t.Field("starsText", &LevelMapUI::starsText);
    t.Field("playButton", &LevelMapUI::playButton);
    t.Field("playLabel", &LevelMapUI::playLabel);
    t.Field("starIcon", &LevelMapUI::starIcon);
    t.Field("starSlotIcon", &LevelMapUI::starSlotIcon);
    t.Field("nodeSpacing", &LevelMapUI::nodeSpacing);
    t.Field("pathSwing", &LevelMapUI::pathSwing);
    t.Field("pitColors", &LevelMapUI::pitColors);
    t.Field("lockedColor", &LevelMapUI::lockedColor);
    t.Command("Open", &LevelMapUI::Open);
    t.Command("Close", &LevelMapUI::Close);
    t.Command("PlayStoredLevel", &LevelMapUI::PlayStoredLevel);
}
