#pragma once
// Plays the default clip of a clip player, for trying animations in a scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

class AnimationTester_Legacy : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;

    void Init();
    void Play();
};
