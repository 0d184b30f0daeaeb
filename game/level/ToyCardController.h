#pragma once
// One goal card: a turned, enlarged preview of a goal toy and the number of
// that toy still to catch, counted down as toys of its kind are caught. Once
// none is left the badge shows a tick in the done colour instead of a 0.
#include <string>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

class ToyCardController : public engine::Component {
public:
    // Filled by the card builder right after it creates the card.
    std::string toyName;
    engine::TemplateRef previewObject;
    int toysCount = 0;

    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> badge;         // optional: takes the done colour
    engine::Ref<engine::GameObject> doneTick;  // optional: shown in place of the count at 0
    engine::Color doneColor{0.18f, 0.75f, 0.42f, 1.0f};
    float angle = 0.0f;

    static constexpr float previewScale = 80.0f;

    void Start() override;
    void OnDestroy() override;
    void ToyCatched(std::string name);
    void CountStatus(bool status);

private:
    void ShowPreview();
    void ShowCount();
    engine::Color countColor{1, 1, 1, 1};
    engine::Ref<class LevelController> subscribedTo;
    engine::EventToken toyCatchedToken = 0;
};
