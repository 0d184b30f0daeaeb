/*
 * Assembles a working claw crane out of plain engine objects, so a test can drive the controller
 * without loading a level. MakeCrane links holder, rope, cursor, head and stick through the
 * controller's fields and then runs a frame. The object pointers are null until it returns, so
 * ClawOpen and MakeToy with onClaw set must come after it.
 */
#pragma once
// A crane built in code over the level-play fixture: the holder carries the
// rope, whose end is the claw head with the ClawController; markers limit x
// to -2..2 and z to -3..3, a catch may start only beyond z 0, and the prize
// catcher stands at (-1.5, 5, -2.5).
#include "../level/LevelPlayFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"
#include "game/claw/ClawController.h"

namespace testing_support {

class CraneTest : public LevelPlayTest {
protected:
    void MakeCrane(engine::Vector3 holderAt = {0, 5, 2}) {
        using namespace engine;
        crane = GameObject::Create("Crane");
        auto marker = [this](const char* name, Vector3 p) {
            GameObject* g = GameObject::Create(name, crane->transform);
            g->transform->SetPosition(p);
            return g->transform;
        };
        holder = GameObject::Create("Holder", crane->transform);
        holder->transform->SetPosition(holderAt);
        head = GameObject::Create("ClawHead", crane->transform);
        // The head starts exactly one restLength under the holder, so the rope begins neither
        // slack nor stretched: a holder at y 5 puts the head at y 4.
        head->transform->SetPosition(holderAt - Vector3(0, 1, 0));
        auto* animator = head->AddComponent<Animator>();
        // ClawOpen looks this parameter up by name, so the two strings must stay the same.
        animator->parameters.push_back(AnimatorBool{"ClawStatus", true, {}, {}});
        auto* trigger = head->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.3f;
        rope = holder->AddComponent<Rope>();
        rope->restLength = 1.0f;
        rope->end = head->transform;
        cursor = holder->AddComponent<RopeCursor>();
        cursor->rope = rope;
        stick = GameObject::Create("Stick", crane->transform)->AddComponent<Joystick>();

        claw = head->AddComponent<ClawController>();
        claw->clawBoundaryX_Left = marker("Left", {-2, 0, 0});
        claw->clawBoundaryX_Right = marker("Right", {2, 0, 0});
        claw->clawBoundaryZ_Back = marker("Back", {0, 0, 3});
        claw->clawBoundaryZ_Forward = marker("Forward", {0, 0, -3});
        claw->toyBoyndaryZ_Forward = marker("ToyLine", {0, 0, 0});
        claw->prizeCatcher = marker("Catcher", {-1.5f, 5, -2.5f});
        claw->claw = head;
        claw->clawHolder = holder;
        claw->joystick = stick;
        claw->cursor = cursor;
        claw->rope = rope;
        claw->clawHolderSpeed = 2.0f;
        // With the holder at y 5, a straight rope of length 2 puts the head at y 3, the same
        // height as clawMinYPosition below.
        claw->targetRopeLength = 2.0f;
        claw->sphereCheckRadiusAtDrop = 0.3f;
        claw->sphereCheckRadiusAtClaw = 0.4f;
        claw->getBackClawSpeed = 3.0f;
        claw->dropAndPickClawSpeed = 1.0f;
        claw->clawMinYPosition = 3.0f;
        // Start runs within this frame, so the fields above have to be assigned before it.
        engine->Frame();  // start
    }

    // A static collider tagged "Toy" (or `tag`) at `p`, optionally riding on the claw head.
    engine::GameObject* MakeToy(engine::Vector3 p, bool onClaw = false, const std::string& tag = "Toy",
                                const std::string& name = "Toy") {
        // The position is set after parenting and in world space, so p means the same place with
        // or without onClaw. A toy off the claw has no parent and does not need the crane.
        engine::GameObject* toy = engine::GameObject::Create(name, onClaw ? head->transform : nullptr);
        toy->tag = tag;
        toy->transform->SetPosition(p);
        toy->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        return toy;
    }

    bool ClawOpen() { return head->GetComponent<engine::Animator>()->GetBool("ClawStatus"); }

    engine::GameObject* crane = nullptr;
    engine::GameObject* holder = nullptr;
    engine::GameObject* head = nullptr;
    engine::Rope* rope = nullptr;
    engine::RopeCursor* cursor = nullptr;
    engine::Joystick* stick = nullptr;
    ClawController* claw = nullptr;
};

}  // namespace testing_support
