#pragma once
// Fires the "Play" trigger of an animator, for trying animations in a scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class AnimationTester_Animator : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void Init();
    void Play();
};
