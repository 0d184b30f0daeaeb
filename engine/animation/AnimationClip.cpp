/*
 * Turns clip content into keyframed tracks and computes a track's pose at a given time. In each
 * codec, Check returns an empty string or the first problem it finds, Apply fills the C++ value,
 * and Show writes it back as JSON. Apply reads required members without testing them, so it must
 * run only on JSON that Check accepted. The checks nest from clip to track to key, and sampling
 * relies on the key order that the track check enforces.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <initializer_list>

namespace engine {

namespace {

// Indexed by the numeric value of WrapMode, so the order here must match the enum; both Apply and
// Show depend on it.
const char* const kWrapNames[] = {"Once", "Loop", "PingPong", "ClampForever"};

// Empty when every member of the object is one of the allowed names.
std::string CheckMembers(const json& v, std::initializer_list<const char*> allowed) {
    // A misspelt optional member such as "rotaton" is reported here; the later contains tests
    // would simply treat it as absent.
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) return "unknown member \"" + it.key() + "\"";
    }
    return "";
}

template <class T>
T Lerp(const T& a, const T& b, float k) { return a + (b - a) * k; }

// Interpolates one channel over the keys that set it.
template <class Has, class Get, class Mix>
auto SampleChannel(const std::vector<ClipKey>& keys, float time, Has has, Get get, Mix mix, bool& found)
    -> decltype(get(keys.front())) {
    // Keys that leave this channel unset are skipped, so position and rotation can have different
    // neighbours at the same time. With keys in time order, before ends as the last key at or
    // before the time and after as the first later one. When two keys share a time, the later in
    // the list wins from that moment, which makes a step.
    const ClipKey* before = nullptr;
    const ClipKey* after = nullptr;
    for (const auto& k : keys) {
        if (!has(k)) continue;
        if (k.time <= time) before = &k;
        else { after = &k; break; }
    }
    found = before || after;
    // No key sets the channel: the returned value is only a filler and found is false, so the
    // caller must test the flag. The list itself must not be empty.
    if (!before && !after) return get(keys.front());
    // Ahead of the first key the channel holds that key's value, and past the last one it holds
    // the last; nothing is extrapolated.
    if (!before) return get(*after);
    if (!after || after->time <= before->time) return get(*before);
    // With keys at 0 and 0.5 and a time of 0.2, k is 0.2 / 0.5 = 0.4, so a turn from 0 to 40
    // degrees about one axis stands at 16.
    float k = (time - before->time) / (after->time - before->time);
    return mix(get(*before), get(*after), k);
}

}  // namespace

// Scans the keys of all tracks on each call and gives 0 when there are none. The longest track
// sets the length; shorter ones hold their last key until then.
float AnimationClip::Length() const {
    float length = 0;
    for (const auto& t : tracks)
        for (const auto& k : t.keys) length = std::max(length, k.time);
    return length;
}

TrackSample SampleTrack(const ClipTrack& track, float time) {
    TrackSample s;
    // SampleChannel needs at least one key; here all three flags stay false.
    if (track.keys.empty()) return s;
    const auto& keys = track.keys;
    s.position = SampleChannel(keys, time, [](const ClipKey& k) { return k.hasPosition; },
                               [](const ClipKey& k) { return k.position; },
                               [](const Vector3& a, const Vector3& b, float k) { return Lerp(a, b, k); },
                               s.hasPosition);
    s.rotation = SampleChannel(keys, time, [](const ClipKey& k) { return k.hasRotation; },
                               [](const ClipKey& k) { return k.rotation; },
                               [](const Quaternion& a, const Quaternion& b, float k) { return glm::slerp(a, b, k); },
                               s.hasRotation);
    s.scale = SampleChannel(keys, time, [](const ClipKey& k) { return k.hasScale; },
                            [](const ClipKey& k) { return k.scale; },
                            [](const Vector3& a, const Vector3& b, float k) { return Lerp(a, b, k); }, s.hasScale);
    return s;
}

std::string Codec<WrapMode>::Check(const json& v, CheckContext&) {
    if (!v.is_string()) return "expected a wrap mode name, got " + JsonKindName(v);
    for (const char* n : kWrapNames)
        if (v.get<std::string>() == n) return "";
    return "unknown wrap mode \"" + v.get<std::string>() + "\" (Once, Loop, PingPong or ClampForever)";
}

void Codec<WrapMode>::Apply(const json& v, WrapMode& out, ApplyContext&) {
    for (int i = 0; i < 4; ++i)
        if (v.get<std::string>() == kWrapNames[i]) out = static_cast<WrapMode>(i);
}

json Codec<WrapMode>::Show(const WrapMode& m) { return kWrapNames[static_cast<int>(m)]; }

std::string Codec<ClipKey>::Check(const json& v, CheckContext& ctx) {
    if (!v.is_object()) return "expected a key object, got " + JsonKindName(v);
    std::string p = CheckMembers(v, {"time", "position", "rotation", "scale"});
    if (!p.empty()) return p;
    if (!v.contains("time") || !v["time"].is_number()) return "a key needs a \"time\" number";
    if (v["time"].get<double>() < 0) return "a key's time cannot be negative";
    if (std::string t = detail::CheckFloatNumber(v["time"]); !t.empty()) return "time: " + t;
    for (const char* channel : {"position", "rotation", "scale"}) {
        if (!v.contains(channel)) continue;
        // Rotation is checked as a vector too, since content gives it as Euler degrees; Apply
        // turns it into a quaternion.
        p = Codec<Vector3>::Check(v[channel], ctx);
        if (!p.empty()) return std::string(channel) + ": " + p;
    }
    return "";
}

void Codec<ClipKey>::Apply(const json& v, ClipKey& out, ApplyContext& ctx) {
    // Resets first, so a reused key cannot keep flags or values from earlier content.
    out = ClipKey{};
    out.time = v["time"].get<float>();
    // Each condition both stores the flag and decides whether to read the channel, so an absent
    // channel keeps its default and is skipped when sampling.
    if ((out.hasPosition = v.contains("position"))) Codec<Vector3>::Apply(v["position"], out.position, ctx);
    if ((out.hasRotation = v.contains("rotation"))) Codec<Quaternion>::Apply(v["rotation"], out.rotation, ctx);
    if ((out.hasScale = v.contains("scale"))) Codec<Vector3>::Apply(v["scale"], out.scale, ctx);
}

json Codec<ClipKey>::Show(const ClipKey& k) {
    json j = {{"time", k.time}};
    if (k.hasPosition) j["position"] = Codec<Vector3>::Show(k.position);
    if (k.hasRotation) j["rotation"] = Codec<Quaternion>::Show(k.rotation);
    if (k.hasScale) j["scale"] = Codec<Vector3>::Show(k.scale);
    return j;
}

std::string Codec<ClipTrack>::Check(const json& v, CheckContext& ctx) {
    if (!v.is_object()) return "expected a track object, got " + JsonKindName(v);
    std::string p = CheckMembers(v, {"path", "keys"});
    if (!p.empty()) return p;
    if (v.contains("path") && !v["path"].is_string()) return "a track's \"path\" must be a string";
    if (!v.contains("keys") || !v["keys"].is_array() || v["keys"].empty()) return "a track needs a list of keys";
    double last = 0;
    for (size_t i = 0; i < v["keys"].size(); ++i) {
        p = Codec<ClipKey>::Check(v["keys"][i], ctx);
        if (!p.empty()) return "key " + std::to_string(i) + ": " + p;
        double t = v["keys"][i]["time"].get<double>();
        // Equal times pass, a step back does not: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 fails
        // at key 2. SampleChannel stops at the first later key and would misread an unordered
        // list.
        if (i > 0 && t < last) return "key " + std::to_string(i) + ": keys must be in time order";
        last = t;
    }
    return "";
}

void Codec<ClipTrack>::Apply(const json& v, ClipTrack& out, ApplyContext& ctx) {
    out.path = v.value("path", std::string());
    Codec<std::vector<ClipKey>>::Apply(v["keys"], out.keys, ctx);
}

json Codec<ClipTrack>::Show(const ClipTrack& t) {
    return {{"path", t.path}, {"keys", Codec<std::vector<ClipKey>>::Show(t.keys)}};
}

std::string Codec<AnimationClip>::Check(const json& v, CheckContext& ctx) {
    if (!v.is_object()) return "expected a clip object, got " + JsonKindName(v);
    std::string p = CheckMembers(v, {"name", "wrapMode", "tracks"});
    if (!p.empty()) return p;
    if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
        return "a clip needs a \"name\"";
    const std::string where = "clip \"" + v["name"].get<std::string>() + "\": ";
    if (v.contains("wrapMode")) {
        p = Codec<WrapMode>::Check(v["wrapMode"], ctx);
        if (!p.empty()) return where + p;
    }
    if (!v.contains("tracks")) return where + "a clip needs \"tracks\"";
    p = Codec<std::vector<ClipTrack>>::Check(v["tracks"], ctx);
    return p.empty() ? "" : where + "track " + p.substr(5);  // "item N: ..." reads "track N: ..."
}

void Codec<AnimationClip>::Apply(const json& v, AnimationClip& out, ApplyContext& ctx) {
    // Starting from a fresh clip makes a missing wrapMode mean Once.
    out = AnimationClip{};
    out.name = v["name"].get<std::string>();
    if (v.contains("wrapMode")) Codec<WrapMode>::Apply(v["wrapMode"], out.wrapMode, ctx);
    Codec<std::vector<ClipTrack>>::Apply(v["tracks"], out.tracks, ctx);
}

json Codec<AnimationClip>::Show(const AnimationClip& c) {
    return {{"name", c.name}, {"wrapMode", Codec<WrapMode>::Show(c.wrapMode)},
            {"tracks", Codec<std::vector<ClipTrack>>::Show(c.tracks)}};
}

}  // namespace engine
