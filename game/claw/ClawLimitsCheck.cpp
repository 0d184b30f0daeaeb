/*
 * Checks a content file's JSON for claws whose prize catcher lies outside the area the claw can
 * travel. CheckClawLimits first walks the object tree into an index by path, then resolves each
 * ClawController's markers through that index and compares the catcher with the limits. World
 * positions are composed from the parent chain on demand. The index holds pointers into the JSON,
 * so the root must stay alive and unchanged while it is in use.
 */
#include "game/claw/ClawLimitsCheck.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <deque>
#include <map>
#include <optional>

#include "engine/core/MathTypes.h"
#include "game/claw/ClawController.h"

using nlohmann::json;

namespace {

// An object of the file and the object it sits in; its world transform is
// worked out only when a claw's marker names it.
struct Placed {
    const json* object = nullptr;
    const Placed* parent = nullptr;
};

// Accepts exactly three numbers. A missing key, another length or a single non-number gives the
// whole fallback, never a partly read vector.
engine::Vector3 Vec(const json& obj, const char* key, engine::Vector3 fallback) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// A local point is scaled first, then rotated, then moved, and the parents' matrices are applied
// after that up to the root. A child at x 1 under an unrotated parent at x 2 with scale 3 lands at
// x 5.
glm::mat4 World(const Placed& p) {
    const json& obj = *p.object;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), Vec(obj, "position", {0, 0, 0})) *
                            glm::mat4_cast(engine::math::Euler(Vec(obj, "rotation", {0, 0, 0}))) *
                            glm::scale(glm::mat4(1.0f), Vec(obj, "scale", {1, 1, 1}));
    return p.parent ? World(*p.parent) * local : local;
}

// Every object by its path from the file's root (the first one, where paths repeat).
struct Objects {
    // Children keep pointers to their parent's entry, so entries must not move as more are added.
    // Map nodes stay put, and so do deque elements when appending at the end; a vector could
    // relocate them.
    std::map<std::string, Placed> byPath;
    std::deque<Placed> repeated;  // later objects on a taken path, still the parents of their children
};

void Walk(const json& obj, const std::string& parentPath, const Placed* parent, Objects& out) {
    if (!obj.is_object()) return;
    const auto nameIt = obj.find("name");
    const std::string name = nameIt != obj.end() && nameIt->is_string() ? nameIt->get<std::string>() : std::string();
    // The root's own name begins every path: a root "Machine" with a child "Claw" gives "Machine"
    // and "Machine/Claw".
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const Placed here{&obj, parent};
    auto [it, fresh] = out.byPath.emplace(path, here);
    const Placed* self = fresh ? &it->second : &out.repeated.emplace_back(here);
    const auto kids = obj.find("children");
    if (kids != obj.end() && kids->is_array())
        for (const auto& child : *kids) Walk(child, path, self, out);
}

std::optional<engine::Vector3> WorldPosition(const Objects& objects, const json& component, const char* field) {
    const auto it = component.find(field);
    if (it == component.end() || !it->is_string()) return std::nullopt;
    const std::string& ref = it->get_ref<const std::string&>();
    // Only the part before a '#' is the object's path. Without one, find returns npos and substr
    // keeps the whole string.
    const auto found = objects.byPath.find(ref.substr(0, ref.find('#')));
    if (found == objects.byPath.end()) return std::nullopt;
    // The fourth column of the matrix is its translation, which is the object's origin in world
    // space.
    return engine::Vector3(World(found->second)[3]);
}

float Number(const json& component, const char* field, float fallback) {
    return component.contains(field) && component[field].is_number() ? component[field].get<float>() : fallback;
}

std::string Fixed(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

}  // namespace

std::vector<engine::ContentError> CheckClawLimits(const json& root, const std::string& file) {
    Objects objects;
    Walk(root, "", nullptr, objects);
    std::vector<engine::ContentError> errors;
    // Supplies the head sizes a component leaves out, so the check falls back to the values the
    // claw itself starts with.
    const ClawController defaults;
    for (const auto& [path, p] : objects.byPath) {
        const json& obj = *p.object;
        const auto comps = obj.find("components");
        if (comps == obj.end() || !comps->is_array()) continue;
        for (const auto& c : *comps) {
            if (!c.is_object()) continue;
            const auto type = c.find("type");
            if (type == c.end() || !type->is_string() || type->get_ref<const std::string&>() != "ClawController") continue;
            const auto left = WorldPosition(objects, c, "clawBoundaryX_Left");
            const auto right = WorldPosition(objects, c, "clawBoundaryX_Right");
            const auto back = WorldPosition(objects, c, "clawBoundaryZ_Back");
            const auto forward = WorldPosition(objects, c, "clawBoundaryZ_Forward");
            const auto catcher = WorldPosition(objects, c, "prizeCatcher");
            // Markers in another file (or missing) are the reference check's to report.
            if (!left || !right || !back || !forward || !catcher) continue;
            const float sizeX = Number(c, "clawHeadSizeX", defaults.clawHeadSizeX);
            const float sizeZ = Number(c, "clawHeadSizeZ", defaults.clawHeadSizeZ);
            // Moves each limit inwards by the head size, as ClawController::Start does: markers at
            // x -1 and 1 with size 0.3 leave -0.7 to 0.7. On z the forward marker is the low end.
            const float minX = left->x + sizeX, maxX = right->x - sizeX;
            const float minZ = forward->z + sizeZ, maxZ = back->z - sizeZ;
            // Lets a catcher placed exactly on a limit pass despite rounding in the matrix
            // products.
            constexpr float slack = 1e-4f;
            if (catcher->x < minX - slack || catcher->x > maxX + slack || catcher->z < minZ - slack ||
                catcher->z > maxZ + slack)
                errors.push_back({file, path, "ClawController.prizeCatcher",
                                  "the prize catcher at x " + Fixed(catcher->x) + ", z " + Fixed(catcher->z) +
                                      " lies outside the claw's limits (x " + Fixed(minX) + " to " + Fixed(maxX) +
                                      ", z " + Fixed(minZ) + " to " + Fixed(maxZ) +
                                      "), so a carried toy can never reach it"});
        }
    }
    return errors;
}
