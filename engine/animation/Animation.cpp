/*
 * Plays named clips on an object and its children, blending those that overlap. Play, CrossFade
 * and Stop just change flags, weights and fade rates on the per-clip states; poses are written
 * when Advance has moved the fades and clocks and calls Sample. Sample gathers the enabled clips
 * into one Blend per transform, then ApplyBlend writes each transform once, so clips do not
 * overwrite one another. States are tied to the clips by address, which is why Advance, Sample and
 * GetState call EnsureStates first.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Animation) {
    t.Field("clips", &Animation::clips);
    t.Field("clip", &Animation::clip);
    t.Field("playAutomatically", &Animation::playAutomatically);
    // The member is declared in AnimatedComponent, so its pointer has that class's type. The cast
    // turns it into a pointer to a member of Animation like the other fields.
    t.Field("animatePhysics", static_cast<bool Animation::*>(&Animation::animatePhysics));
    t.Command("Play", [](Animation& a) { a.Play(); });
    t.Command("Stop", [](Animation& a) { a.Stop(); });
}

namespace {

// Weighted sum of what the playing clips want for one transform.
struct Blend {
    Transform* target = nullptr;
    Vector3 position{0};
    float positionWeight = 0;
    // Starts at all zeros, not identity, because it is a running sum and identity would count as
    // an extra rotation.
    Quaternion rotation{0, 0, 0, 0};
    float rotationWeight = 0;
    Vector3 scale{0};
    float scaleWeight = 0;
};

Blend& BlendFor(std::vector<Blend>& blends, Transform* t) {
    for (auto& b : blends)
        if (b.target == t) return b;
    blends.push_back(Blend{t});
    return blends.back();
}

void AddRotation(Blend& b, Quaternion q, float w) {
    // Keep every rotation in one hemisphere so the average does not cancel out.
    if (b.rotationWeight > 0 && glm::dot(b.rotation, q) < 0) q = -q;
    b.rotation = Quaternion(b.rotation.w + q.w * w, b.rotation.x + q.x * w, b.rotation.y + q.y * w,
                            b.rotation.z + q.z * w);
    b.rotationWeight += w;
}

// Below full weight the rest of the pose is what the transform already holds.
void ApplyBlend(const Blend& b) {
    Transform* t = b.target;
    if (b.positionWeight > 0) {
        // Dividing by the total weight gives the average of the clips. Weights 0.75 and 0.5 total
        // 1.25, so the average is written outright; 0.3 and 0.3 total 0.6, so the transform moves
        // 60% of the way from its current value.
        Vector3 p = b.position / b.positionWeight;
        t->SetLocalPosition(b.positionWeight >= 1 ? p : glm::mix(t->LocalPosition(), p, b.positionWeight));
    }
    if (b.rotationWeight > 0) {
        Quaternion q = glm::normalize(b.rotation);
        t->SetLocalRotation(b.rotationWeight >= 1 ? q : glm::slerp(t->LocalRotation(), q, b.rotationWeight));
    }
    if (b.scaleWeight > 0) {
        Vector3 s = b.scale / b.scaleWeight;
        t->SetLocalScale(b.scaleWeight >= 1 ? s : glm::mix(t->LocalScale(), s, b.scaleWeight));
    }
}

}  // namespace

void Animation::EnsureStates() {
    // Compares addresses, so adding, removing or reallocating clips rebuilds all states. Playback
    // progress is then lost and earlier AnimationState pointers become invalid.
    bool same = states.size() == clips.size();
    for (size_t i = 0; same && i < clips.size(); ++i) same = &states[i]->Clip() == &clips[i];
    if (same) return;
    states.clear();
    for (const auto& c : clips) states.push_back(std::make_unique<AnimationState>(c));
}

AnimationState* Animation::GetState(const std::string& name) {
    EnsureStates();
    for (auto& s : states)
        if (s->Name() == name) return s.get();
    return nullptr;
}

AnimationState& Animation::State(const std::string& name) {
    if (AnimationState* s = GetState(name)) return *s;
    throw MissingReference("Animation on '" + GetName() + "' has no clip '" + name + "'");
}

const std::string& Animation::DefaultClipName() const {
    // Static, so the returned reference stays valid when there is no clip at all.
    static const std::string none;
    if (!clip.empty()) return clip;
    return clips.empty() ? none : clips.front().name;
}

bool Animation::Play() { return Play(DefaultClipName()); }

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation on '" + GetName() + "' has no clip '" + name + "' to play", this);
        return false;
    }
    for (auto& s : states)
        if (s.get() != target) StopState(*s);
    // The time is left alone: a clip already running carries on, while one ended by StopState
    // begins at 0.
    target->enabled = true;
    target->weight = 1;
    target->fadeRate = 0;
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation on '" + GetName() + "' has no clip '" + name + "' to fade to", this);
        return;
    }
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    // Outgoing and incoming clips share one rate, so their weights keep adding up to 1 in a simple
    // fade. With a fade of 0.25 s the rate is 4, and a 0.1 s step takes them from 1 and 0 to 0.6
    // and 0.4.
    const float rate = 1.0f / fadeLength;
    for (auto& s : states) {
        if (s.get() == target || !s->enabled) continue;
        s->fadeTarget = 0;
        s->fadeRate = rate;
    }
    target->enabled = true;
    target->fadeTarget = 1;
    target->fadeRate = rate;
}

void Animation::Stop() {
    EnsureStates();
    for (auto& s : states) StopState(*s);
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) StopState(*s);
}

bool Animation::IsPlaying() const {
    for (auto& s : states)
        if (s->enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (auto& s : states)
        if (s->Name() == name) return s->enabled;
    return false;
}

void Animation::StopState(AnimationState& s) {
    s.enabled = false;
    s.weight = 0;
    s.time = 0;
    s.fadeRate = 0;
}

void Animation::Start() {
    if (playAutomatically && !DefaultClipName().empty()) Play();
}

float Animation::SampleTime(const AnimationState& s) {
    const float length = s.Length();
    if (length <= 0) return 0;
    switch (s.wrapMode) {
        case WrapMode::Loop: {
            float t = std::fmod(s.time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(std::fabs(s.time), 2 * length);
            return t > length ? 2 * length - t : t;
        }
        default: return std::clamp(s.time, 0.0f, length);
    }
}

Transform* Animation::TrackTarget(const AnimationClip& c, const ClipTrack& track) {
    if (track.path.empty()) return transform;
    if (Transform* t = transform->Find(track.path)) return t;
    // The insert succeeds only the first time, so a missing path warns once per clip and not every
    // frame.
    if (warnedPaths.insert(c.name + "/" + track.path).second)
        Log::Warning("Animation on '" + GetName() + "': clip '" + c.name + "' animates '" + track.path +
                         "', which is not below this object",
                     this);
    return nullptr;
}

void Animation::Sample() {
    EnsureStates();
    std::vector<Blend> blends;
    for (auto& s : states) {
        if (!s->enabled || s->weight <= 0) continue;
        const float at = SampleTime(*s);
        for (const auto& track : s->Clip().tracks) {
            Transform* t = TrackTarget(s->Clip(), track);
            if (!t) continue;
            TrackSample sample = SampleTrack(track, at);
            Blend& b = BlendFor(blends, t);
            if (sample.hasPosition) { b.position += sample.position * s->weight; b.positionWeight += s->weight; }
            if (sample.hasRotation) AddRotation(b, sample.rotation, s->weight);
            if (sample.hasScale) { b.scale += sample.scale * s->weight; b.scaleWeight += s->weight; }
        }
    }
    for (const auto& b : blends) ApplyBlend(b);
}

void Animation::Advance(float dt) {
    EnsureStates();
    // Stopping is put off until after Sample, since StopState clears the weight and Sample would
    // skip the final pose. A clip may be listed twice, when its fade and its time end together;
    // stopping it again changes nothing.
    std::vector<AnimationState*> ending;
    for (auto& s : states) {
        if (!s->enabled) continue;
        if (s->fadeRate > 0) {
            const float step = s->fadeRate * dt;
            // The step is capped at the target, so the weight lands on it exactly and the equality
            // test below holds.
            s->weight = s->weight < s->fadeTarget ? std::min(s->fadeTarget, s->weight + step)
                                                  : std::max(s->fadeTarget, s->weight - step);
            if (s->weight == s->fadeTarget) {
                s->fadeRate = 0;
                if (s->fadeTarget <= 0) ending.push_back(s.get());
            }
        }
        s->time += s->speed * dt;
        const float length = s->Length();
        if (s->wrapMode == WrapMode::Once && ((s->speed >= 0 && s->time >= length) || (s->speed < 0 && s->time <= 0))) {
            // The last pose is written before the clip stops.
            s->time = std::clamp(s->time, 0.0f, length);
            ending.push_back(s.get());
        }
    }
    Sample();
    for (AnimationState* s : ending) StopState(*s);
}

}  // namespace engine
