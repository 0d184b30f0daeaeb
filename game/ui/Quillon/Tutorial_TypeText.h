#pragma once
// A label that types its own text, one character at a time.
#include <memory>

#include "engine/core/Ref.h"
#include "game/ui/Quillon/TutorialItem.h"

class CoroutineItem;

namespace engine {
class Text;
}

namespace Quillon::UI {

class Tutorial_TypeText : public TutorialItem {
public:
    enum class TimeType : int32_t { TimeForEachChar = 0, FullTime = 1 };

    engine::Ref<engine::Text> text;
    float time = 0;
    TimeType timeType = TimeType::TimeForEachChar;

    void Play() override;

private:
    std::shared_ptr<CoroutineItem> typing;
};

}  // namespace Quillon::UI
