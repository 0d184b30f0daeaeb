#pragma once
// Destroys its object a while after it is enabled.
#include "engine/core/Component.h"

class AutoDestroy : public engine::Component {
public:
    float sec = 1;

    void OnEnable() override;
};
