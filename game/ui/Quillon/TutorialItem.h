#pragma once
// Base of a hint: a UI element that shows itself when played. Derived hints
// add their animation.
#include "engine/core/Component.h"

namespace Quillon::UI {

class TutorialItem : public engine::Component {
public:
    virtual void Play();
};

}  // namespace Quillon::UI
