#pragma once
// One goal card: a turned, enlarged preview of a goal toy and the number of
// that toy still to catch, counted down as toys of its kind are caught.
#include <string>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class ToyCardController : public engine::Component {
public:
    // Filled by the card builder right after it creates the card.
    std::string toyName;
    engine::TemplateRef previewObject;
    int toysCount = 0;

    engine::Ref<engine::Text> countText;
    float angle = 0.0f;

    static constexpr float previewScale = 80.0f;

    void Start() override;
    void OnDestroy() override;
    void ToyCatched(std::string name);
    void CountStatus(bool status);

private:
    void ShowPreview();
    engine::Ref<class LevelController> subscribedTo;
    engine::EventToken toyCatchedToken = 0;
};
