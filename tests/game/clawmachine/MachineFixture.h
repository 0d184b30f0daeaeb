#pragma once
// A small machine built in code: holder with a claw head (one finger the
// clips turn), the two motors, the prop joystick, the four limit markers, the
// coin label and the out-of-coins panel. Physics pieces are added by the tests
// that need them.
#include <cmath>
#include <string>

#include "TestHarness.h"
#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/Manager_ClawMovement.h"

namespace machine_fixture {

using namespace engine;
using clawmachine::Manager_ClawMovement;

inline AnimationClip TurnClip(const std::string& name, float from, float to, float length) {
    AnimationClip c;
    c.name = name;
    ClipKey a, b;
    a.time = 0;
    a.hasRotation = true;
    a.rotation = math::Euler(from, 0, 0);
    b.time = length;
    b.hasRotation = true;
    b.rotation = math::Euler(to, 0, 0);
    c.tracks.push_back({"Finger", {a, b}});
    return c;
}

struct Machine {
    Manager_ClawMovement* manager = nullptr;
    Transform* holder = nullptr;
    Transform* head = nullptr;
    Transform* finger = nullptr;
    Transform* motor = nullptr;
    Transform* rail = nullptr;
    Transform* stick = nullptr;
    Animation* anim = nullptr;
    GameObject* popup = nullptr;
    Text* label = nullptr;

    static constexpr float HomeY = 3.0f;

    Machine() {
        GameObject* root = GameObject::Create("Machine");
        auto place = [&](const std::string& name, Vector3 at) {
            GameObject* g = GameObject::Create(name, root->transform);
            g->transform->SetPosition(at);
            return g->transform;
        };
        holder = place("Holder", {0, HomeY, 0});
        motor = place("Motor", {0, 3.2f, 0});
        rail = place("Rail", {0, 3.3f, 0});
        stick = place("Stick", {0, 1, -1.2f});
        Transform* left = place("Left", {-1, 3, 0});
        Transform* right = place("Right", {1, 3, 0});
        Transform* back = place("Back", {0, 3, 1});
        Transform* forward = place("Forward", {0, 3, -1});
        GameObject* h = GameObject::Create("Head", holder);
        h->transform->SetLocalPosition({0, -0.5f, 0});
        head = h->transform;
        finger = GameObject::Create("Finger", head)->transform;
        anim = h->AddComponent<Animation>();
        anim->playAutomatically = false;
        // Finger angle: 0 closed, -30 open; the weak pose is -10.
        anim->clips = {TurnClip("Claw_Open_New", 0, -30, 0.5f), TurnClip("Claw_Open_Weak", -10, -30, 0.4f),
                       TurnClip("Claw_Close_From_Weak", -20, -10, 0.3f)};
        popup = GameObject::Create("Popup", root->transform);
        popup->SetActive(false);
        label = GameObject::Create("Coins", root->transform)->AddComponent<Text>();

        manager = root->AddComponent<Manager_ClawMovement>();
        Manager_ClawMovement& m = *manager;
        m.coinsTextLabel = label;
        m.UI_OutOfCoinsPopup = popup;
        m.clawHolder = holder;
        m.clawHeadAnimation = anim;
        m.clawBoundaryX_Left = left;
        m.clawBoundaryX_Right = right;
        m.clawBoundaryZ_Back = back;
        m.clawBoundaryZ_Forward = forward;
        m.topMainMotor = motor;
        m.overHeadMotorRailSystem = rail;
        m.propJoyStick = stick;
        m.LimitY = 2.5f;
        m.dropSpeed = 2.0f;
    }

    // The finger's angle about x, in degrees, -180..180.
    float FingerAngle() const {
        float a = finger->LocalEulerAngles().x;
        return a > 180 ? a - 360 : a;
    }
    bool Playing(const std::string& clip) const {
        AnimationState* s = anim->GetState(clip);
        return s && s->enabled;
    }
};

// Runs frames until the drop cycle has ended (or the time is up); seconds taken.
inline double RunUntilCycleEnds(Engine& e, Manager_ClawMovement& m, double limit = 60) {
    const double start = e.GetTime().time;
    const int before = m.finishedDrops;
    while (m.finishedDrops == before && e.GetTime().time - start < limit) e.Frame();
    return e.GetTime().time - start;
}

}  // namespace machine_fixture
