/*
 * Checks, reads and writes the content form of animator poses, bool parameters and triggers. Check
 * gives an empty string for success or the first problem found, Apply then fills the value without
 * repeating those tests, and Show goes the other way. Pose lists are handed to the vector codec
 * and a trigger's clip to the clip codec. Outer levels prefix the inner message with their place,
 * for instance the parameter's name and then whenTrue.
 */
#include "engine/animation/AnimatorPose.h"

namespace engine {

namespace {
// The caller must have established that v is an object, since key() throws on the elements of an
// array.
std::string UnknownMember(const json& v, std::initializer_list<const char*> allowed) {
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) return "unknown member \"" + it.key() + "\"";
    }
    return "";
}

// The word in what completes the message, as in: a trigger needs a "name". An empty name counts as
// missing.
std::string NeedsName(const json& v, const char* what) {
    if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
        return std::string("a ") + what + " needs a \"name\"";
    return "";
}
}  // namespace

std::string Codec<PoseTarget>::Check(const json& v, CheckContext& ctx) {
    if (!v.is_object()) return "expected a pose object, got " + JsonKindName(v);
    std::string p = UnknownMember(v, {"path", "position", "rotation"});
    if (!p.empty()) return p;
    if (v.contains("path") && !v["path"].is_string()) return "a pose's \"path\" must be a string";
    for (const char* channel : {"position", "rotation"}) {
        if (!v.contains(channel)) continue;
        // Both channels are checked as vectors because rotation is written as Euler degrees; the
        // quaternion is made in Apply.
        p = Codec<Vector3>::Check(v[channel], ctx);
        if (!p.empty()) return std::string(channel) + ": " + p;
    }
    return "";
}

void Codec<PoseTarget>::Apply(const json& v, PoseTarget& out, ApplyContext& ctx) {
    // Clears a reused value. A channel left out keeps its flag false, and the animator then does
    // not write that part of the child's transform.
    out = PoseTarget{};
    out.path = v.value("path", std::string());
    if ((out.hasPosition = v.contains("position"))) Codec<Vector3>::Apply(v["position"], out.position, ctx);
    if ((out.hasRotation = v.contains("rotation"))) Codec<Quaternion>::Apply(v["rotation"], out.rotation, ctx);
}

json Codec<PoseTarget>::Show(const PoseTarget& p) {
    json j = {{"path", p.path}};
    if (p.hasPosition) j["position"] = Codec<Vector3>::Show(p.position);
    if (p.hasRotation) j["rotation"] = Codec<Quaternion>::Show(p.rotation);
    return j;
}

std::string Codec<AnimatorBool>::Check(const json& v, CheckContext& ctx) {
    if (!v.is_object()) return "expected a parameter object, got " + JsonKindName(v);
    std::string p = UnknownMember(v, {"name", "value", "whenTrue", "whenFalse"});
    // The name is tested only when the members are fine, so the earlier problem is the one
    // reported. Once both pass, later messages can quote the name.
    if (p.empty()) p = NeedsName(v, "parameter");
    if (!p.empty()) return p;
    const std::string where = "parameter \"" + v["name"].get<std::string>() + "\": ";
    if (v.contains("value") && !v["value"].is_boolean()) return where + "\"value\" must be true or false";
    // Both pose lists are optional; one left out stays empty, and switching to that value queues
    // no blends.
    for (const char* pose : {"whenTrue", "whenFalse"}) {
        if (!v.contains(pose)) continue;
        p = Codec<std::vector<PoseTarget>>::Check(v[pose], ctx);
        if (!p.empty()) return where + pose + ": " + p;
    }
    return "";
}

void Codec<AnimatorBool>::Apply(const json& v, AnimatorBool& out, ApplyContext& ctx) {
    out = AnimatorBool{};
    out.name = v["name"].get<std::string>();
    // Without a value the parameter begins as false, so the animator starts in the whenFalse pose.
    out.value = v.value("value", false);
    if (v.contains("whenTrue")) Codec<std::vector<PoseTarget>>::Apply(v["whenTrue"], out.whenTrue, ctx);
    if (v.contains("whenFalse")) Codec<std::vector<PoseTarget>>::Apply(v["whenFalse"], out.whenFalse, ctx);
}

json Codec<AnimatorBool>::Show(const AnimatorBool& b) {
    return {{"name", b.name}, {"value", b.value}, {"whenTrue", Codec<std::vector<PoseTarget>>::Show(b.whenTrue)},
            {"whenFalse", Codec<std::vector<PoseTarget>>::Show(b.whenFalse)}};
}

std::string Codec<AnimatorTrigger>::Check(const json& v, CheckContext& ctx) {
    if (!v.is_object()) return "expected a trigger object, got " + JsonKindName(v);
    std::string p = UnknownMember(v, {"name", "clip"});
    if (p.empty()) p = NeedsName(v, "trigger");
    if (!p.empty()) return p;
    // The clip is optional. A trigger without one keeps a default clip with no tracks and length
    // 0, which ends in the same step that starts it.
    if (!v.contains("clip")) return "";
    p = Codec<AnimationClip>::Check(v["clip"], ctx);
    return p.empty() ? "" : "trigger \"" + v["name"].get<std::string>() + "\": " + p;
}

void Codec<AnimatorTrigger>::Apply(const json& v, AnimatorTrigger& out, ApplyContext& ctx) {
    out = AnimatorTrigger{};
    out.name = v["name"].get<std::string>();
    if (v.contains("clip")) Codec<AnimationClip>::Apply(v["clip"], out.clip, ctx);
}

json Codec<AnimatorTrigger>::Show(const AnimatorTrigger& t) {
    return {{"name", t.name}, {"clip", Codec<AnimationClip>::Show(t.clip)}};
}

}  // namespace engine
