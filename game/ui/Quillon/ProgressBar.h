#pragma once
// A filled bar with a caption such as "50 %".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quillon::UI {

class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> text;
    std::string format = "{0} %";

    void SetProgress(float progress);
    void SetProgress(int current, int count);
    void Reset();
};

}  // namespace Quillon::UI
