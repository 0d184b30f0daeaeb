#pragma once
// State-machine parameters driving poses: each bool parameter names a pose
// of child transforms for true and for false, and a change blends to the new
// pose over blendTime. A trigger plays its one-shot clip, after which the
// bool poses are blended back in. The claw's "ClawStatus" opens (true) and
// closes (false) its fingers this way.
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatedComponent.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class Animator : public AnimatedComponent {
public:
    std::vector<AnimatorBool> parameters;
    std::vector<AnimatorTrigger> triggers;
    float blendTime = 0.25f;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;
    bool IsBlending() const { return !blends.empty(); }
    bool IsPlayingTrigger() const { return oneShot >= 0; }

    void Start() override;
    void Advance(float dt) override;

private:
    struct PoseBlend {
        Ref<Transform> target;
        bool position = false, rotation = false;
        Vector3 fromPosition{0}, toPosition{0};
        Quaternion fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
        float elapsed = 0;
    };

    int FindBool(const std::string& name) const;
    int FindTrigger(const std::string& name) const;
    void BlendTo(const AnimatorBool& p);
    void Snap(const AnimatorBool& p);
    void AdvanceBlends(float dt);
    void AdvanceOneShot(float dt);
    Transform* Resolve(const std::string& path);

    std::vector<PoseBlend> blends;
    std::vector<bool> triggerSet;
    int oneShot = -1;
    float oneShotTime = 0;
    std::set<std::string> warned;
};

}  // namespace engine
