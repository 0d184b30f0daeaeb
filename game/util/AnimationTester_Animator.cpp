/*
 * Sends a trigger to an animator that is either assigned or found by Init on the same object.
 */
#include "game/util/AnimationTester_Animator.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"

void AnimationTester_Animator::Init() {
    // An assigned animator is kept. Play does no lookup, so run Init first when the field is
    // empty.
    if (!animator) animator = GetComponent<engine::Animator>();
}

void AnimationTester_Animator::Play() { CLAW_REQUIRE(animator).SetTrigger("Play"); }

CLAW_REGISTER_COMPONENT(AnimationTester_Animator) {
    t.Field("animator", &AnimationTester_Animator::animator);
    t.Command("Init", &AnimationTester_Animator::Init);
    t.Command("Play", &AnimationTester_Animator::Play);
}
