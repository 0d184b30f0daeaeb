#pragma once
// "New toy!": on the first level that holds a toy kind, a card with the
// kind turning on it, its name and how it handles, shown over the pit for a
// few seconds when the level starts. It lets presses through, so play goes
// on under it, and it goes at the first catch. With several new kinds the
// cards follow one another. The first level shows none: every kind is new
// there, and the tutorial has the screen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class NewToyCard : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;       // shown while a card is up
    engine::Ref<engine::Text> nameText;          // the kind's name
    engine::Ref<engine::Text> hintText;          // how it handles (the toy's own hint)
    engine::Ref<engine::Transform> previewHolder;  // the turning toy sits here
    float showSeconds = 3.0f;
    float previewScale = 150.0f;
    float turnSpeed = 60.0f;  // degrees per second

    // The kinds first met on the level `level` (zero-based), in row order.
    static std::vector<std::string> NewKinds(int level);

    const std::vector<std::string>& Queue() const { return queue; }
    bool Showing() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowNext();
    void Hide();

    std::vector<std::string> queue;
    size_t next = 0;
    float shownFor = 0;
    float turned = 0;
    engine::Ref<engine::GameObject> preview;
    engine::Ref<class LevelController> subscribedTo;
    engine::EventToken catchToken = 0;
};
