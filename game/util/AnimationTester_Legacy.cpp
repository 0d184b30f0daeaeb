/*
 * Starts a clip player on command, using an assigned one or the one Init finds beside it.
 */
#include "game/util/AnimationTester_Legacy.h"

#include "engine/animation/Animation.h"
#include "engine/content/ComponentRegistry.h"

void AnimationTester_Legacy::Init() {
    // Fills only an empty field; Play needs it set by then.
    if (!anim) anim = GetComponent<engine::Animation>();
}

void AnimationTester_Legacy::Play() { CLAW_REQUIRE(anim).Play(); }

CLAW_REGISTER_COMPONENT(AnimationTester_Legacy) {
    t.Field("anim", &AnimationTester_Legacy::anim);
    t.Command("Init", &AnimationTester_Legacy::Init);
    t.Command("Play", &AnimationTester_Legacy::Play);
}
