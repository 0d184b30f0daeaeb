/*
 * Poses child transforms from named bool parameters and plays one-shot clips on top. The setters
 * only record work: a changed bool queues blends and a trigger sets a flag, and the transforms
 * move when Advance runs. Within a step blends are applied first and the clip second, so the clip
 * wins on a child both drive. Start is the exception and writes the initial poses at once.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Animator) {
    t.Field("parameters", &Animator::parameters);
    t.Field("triggers", &Animator::triggers);
    t.Field("blendTime", &Animator::blendTime);
    // The member is inherited, so its plain address has a base class's member-pointer type; the
    // cast makes it match the other fields.
    t.Field("animatePhysics", static_cast<bool Animator::*>(&Animator::animatePhysics));
}

int Animator::FindBool(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindTrigger(const std::string& name) const {
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasParameter(const std::string& name) const { return FindBool(name) >= 0 || FindTrigger(name) >= 0; }

void Animator::SetBool(const std::string& name, bool value) {
    int i = FindBool(name);
    if (i < 0) {
        Log::Warning("Animator on '" + GetName() + "' has no bool parameter '" + name + "'", this);
        return;
    }
    // Setting the same value again must not restart a blend in progress.
    if (parameters[i].value == value) return;
    parameters[i].value = value;
    BlendTo(parameters[i]);
}

bool Animator::GetBool(const std::string& name) const {
    int i = FindBool(name);
    if (i < 0) {
        Log::Warning("Animator on '" + GetName() + "' has no bool parameter '" + name + "'", this);
        return false;
    }
    return parameters[i].value;
}

void Animator::SetTrigger(const std::string& name) {
    int i = FindTrigger(name);
    if (i < 0) {
        Log::Warning("Animator on '" + GetName() + "' has no trigger '" + name + "'", this);
        return;
    }
    // Sized on demand to match triggers. The flag waits for the next Advance, so setting it twice
    // before then still plays the clip once.
    triggerSet.resize(triggers.size(), false);
    triggerSet[i] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = FindTrigger(name);
    // Withdraws only a pending trigger; a clip already playing goes on. The size test covers a
    // reset before triggerSet was first sized.
    if (i >= 0 && i < static_cast<int>(triggerSet.size())) triggerSet[i] = false;
}

Transform* Animator::Resolve(const std::string& path) {
    if (path.empty()) return transform;
    if (Transform* t = transform->Find(path)) return t;
    // insert tells whether the path is new, so a missing child is logged once per path, not on
    // every step.
    if (warned.insert(path).second)
        Log::Warning("Animator on '" + GetName() + "' poses '" + path + "', which is not below this object", this);
    return nullptr;
}

void Animator::Snap(const AnimatorBool& p) {
    for (const auto& pose : p.value ? p.whenTrue : p.whenFalse) {
        Transform* t = Resolve(pose.path);
        if (!t) continue;
        if (pose.hasPosition) t->SetLocalPosition(pose.position);
        if (pose.hasRotation) t->SetLocalRotation(pose.rotation);
    }
}

void Animator::BlendTo(const AnimatorBool& p) {
    for (const auto& pose : p.value ? p.whenTrue : p.whenFalse) {
        Transform* t = Resolve(pose.path);
        if (!t) continue;
        // A newer blend of the same child takes over from where it stands.
        blends.erase(std::remove_if(blends.begin(), blends.end(), [t](const PoseBlend& b) { return b.target == t; }),
                     blends.end());
        // The start values come from the transform as it is now, so interrupting a blend causes no
        // jump.
        PoseBlend b;
        b.target = t;
        b.position = pose.hasPosition;
        b.rotation = pose.hasRotation;
        b.fromPosition = t->LocalPosition();
        b.toPosition = pose.position;
        b.fromRotation = t->LocalRotation();
        b.toRotation = pose.rotation;
        blends.push_back(b);
    }
}

void Animator::Start() {
    // The object starts in the pose of its parameters' initial values.
    blends.clear();
    for (const auto& p : parameters) Snap(p);
}

void Animator::AdvanceBlends(float dt) {
    for (auto& b : blends) {
        Transform* t = b.target.Get();
        if (!t) continue;
        b.elapsed += dt;
        // With a blendTime of 0.25 and 0.1 elapsed, k is 0.4. A blendTime of zero skips the
        // division and reaches the pose in one step.
        const float k = blendTime > 0 ? std::min(1.0f, b.elapsed / blendTime) : 1.0f;
        if (b.position) t->SetLocalPosition(glm::mix(b.fromPosition, b.toPosition, k));
        if (b.rotation) t->SetLocalRotation(glm::slerp(b.fromRotation, b.toRotation, k));
    }
    const float done = blendTime;
    // Removal follows the write, so a live target gets its final pose at k = 1 before the blend
    // goes.
    blends.erase(std::remove_if(blends.begin(), blends.end(),
                                [done](const PoseBlend& b) { return !b.target || b.elapsed >= done; }),
                 blends.end());
}

void Animator::AdvanceOneShot(float dt) {
    triggerSet.resize(triggers.size(), false);
    // Every pending flag is consumed. If several are set, the last in the list plays, and it
    // replaces a clip still running.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (!triggerSet[i]) continue;
        triggerSet[i] = false;
        oneShot = static_cast<int>(i);
        oneShotTime = 0;
    }
    if (oneShot < 0) return;
    const AnimationClip& clip = triggers[oneShot].clip;
    oneShotTime += dt;
    // Clamping makes the last step land on the final keys: 0.98 into a clip of length 1, a dt of
    // 0.05 samples at 1, not 1.03.
    const float at = std::min(oneShotTime, clip.Length());
    for (const auto& track : clip.tracks) {
        Transform* t = Resolve(track.path);
        if (!t) continue;
        TrackSample s = SampleTrack(track, at);
        if (s.hasPosition) t->SetLocalPosition(s.position);
        if (s.hasRotation) t->SetLocalRotation(s.rotation);
        if (s.hasScale) t->SetLocalScale(s.scale);
    }
    if (oneShotTime >= clip.Length()) {
        oneShot = -1;
        // The clip may have moved children away from their poses, so all parameters are blended
        // back in from where it left them.
        for (const auto& p : parameters) BlendTo(p);
    }
}

void Animator::Advance(float dt) {
    AdvanceBlends(dt);
    AdvanceOneShot(dt);
}

}  // namespace engine
