#include "game/claw/ClawLimitsCheck.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <optional>

#include "engine/core/MathTypes.h"
#include "game/claw/ClawController.h"

using nlohmann::json;

namespace {

struct Placed {
    glm::mat4 world{1.0f};
    const json* object = nullptr;
};

engine::Vector3 Vec(const json& obj, const char* key, engine::Vector3 fallback) {
    if (!obj.contains(key) || !obj[key].is_array() || obj[key].size() != 3) return fallback;
    for (const auto& v : obj[key])
        if (!v.is_number()) return fallback;
    return {obj[key][0].get<float>(), obj[key][1].get<float>(), obj[key][2].get<float>()};
}

// Every object by its path from the file's root, with its world transform as authored.
void Walk(const json& obj, const std::string& parentPath, const glm::mat4& parentWorld, std::map<std::string, Placed>& out) {
    if (!obj.is_object()) return;
    const std::string name = obj.value("name", std::string());
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), Vec(obj, "position", {0, 0, 0})) *
                            glm::mat4_cast(engine::math::Euler(Vec(obj, "rotation", {0, 0, 0}))) *
                            glm::scale(glm::mat4(1.0f), Vec(obj, "scale", {1, 1, 1}));
    const glm::mat4 world = parentWorld * local;
    out.emplace(path, Placed{world, &obj});
    if (obj.contains("children") && obj["children"].is_array())
        for (const auto& child : obj["children"]) Walk(child, path, world, out);
}

std::optional<engine::Vector3> WorldPosition(const std::map<std::string, Placed>& placed, const json& component,
                                             const char* field) {
    if (!component.contains(field) || !component[field].is_string()) return std::nullopt;
    std::string ref = component[field].get<std::string>();
    ref = ref.substr(0, ref.find('#'));
    auto it = placed.find(ref);
    if (it == placed.end()) return std::nullopt;
    return engine::Vector3(it->second.world[3]);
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
    std::map<std::string, Placed> placed;
    Walk(root, "", glm::mat4(1.0f), placed);
    std::vector<engine::ContentError> errors;
    const ClawController defaults;
    for (const auto& [path, p] : placed) {
        const json& obj = *p.object;
        if (!obj.contains("components") || !obj["components"].is_array()) continue;
        for (const auto& c : obj["components"]) {
            if (!c.is_object() || c.value("type", std::string()) != "ClawController") continue;
            const auto left = WorldPosition(placed, c, "clawBoundaryX_Left");
            const auto right = WorldPosition(placed, c, "clawBoundaryX_Right");
            const auto back = WorldPosition(placed, c, "clawBoundaryZ_Back");
            const auto forward = WorldPosition(placed, c, "clawBoundaryZ_Forward");
            const auto catcher = WorldPosition(placed, c, "prizeCatcher");
            // Markers in another file (or missing) are the reference check's to report.
            if (!left || !right || !back || !forward || !catcher) continue;
            const float sizeX = Number(c, "clawHeadSizeX", defaults.clawHeadSizeX);
            const float sizeZ = Number(c, "clawHeadSizeZ", defaults.clawHeadSizeZ);
            const float minX = left->x + sizeX, maxX = right->x - sizeX;
            const float minZ = forward->z + sizeZ, maxZ = back->z - sizeZ;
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
