/*
 * Teaches the component registry to read, check and show mesh shapes and materials as JSON, and
 * builds the text key for a mesh's geometry. In each codec Check returns an empty string for a
 * good value or a message for a bad one, and Apply relies on that check having passed. The
 * registration at the end exposes the fields that these codecs serve.
 */
#include "engine/scene/MeshRenderer.h"

#include <cstdio>

#include "engine/content/ComponentRegistry.h"

namespace engine {

namespace {
// The position in this list is the enum value, so names must stay in MeshShape's order and
// kShapeCount must match them.
const char* const kShapeNames[] = {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "Torus", "Plane", "ConvexHull"};
constexpr int kShapeCount = 8;
}  // namespace

// Shapes are authored by name ("Sphere"); a number is accepted too.
template <>
struct Codec<MeshShape> {
    static const char* Kind() { return "MeshShape"; }
    static int Index(const json& v) {
        if (v.is_number_integer()) {
            // The range check comes before get<int>, which would otherwise convert a number too
            // large for int into some other index.
            if (!detail::CheckIntNumber(v, false).empty()) return -1;
            int i = v.get<int>();
            return i >= 0 && i < kShapeCount ? i : -1;
        }
        if (v.is_string())
            for (int i = 0; i < kShapeCount; ++i)
                if (v.get<std::string>() == kShapeNames[i]) return i;
        return -1;
    }
    static std::string Check(const json& v, CheckContext&) {
        if (Index(v) >= 0) return "";
        return "expected a shape (Box, Sphere, Capsule, Cylinder, Cone, Torus, Plane, ConvexHull), got " +
               (v.is_string() ? "'" + v.get<std::string>() + "'" : JsonKindName(v));
    }
    // Index gives -1 for a bad value, and the cast would store that as a shape, so only checked
    // values may come here.
    static void Apply(const json& v, MeshShape& out, ApplyContext&) { out = static_cast<MeshShape>(Index(v)); }
    static json Show(const MeshShape& s) { return kShapeNames[static_cast<int>(s)]; }
};

// A material is an object of optional keys: {"baseColor": "#E04040", "roughness": 0.4}.
template <>
struct Codec<Material> {
    static const char* Kind() { return "Material"; }
    static std::string Check(const json& v, CheckContext& ctx) {
        if (!v.is_object()) return "expected a material object, got " + JsonKindName(v);
        // Stops at the first bad entry and puts its key in front: an unknown key "gloss" reports
        // "gloss: unknown material key 'gloss'".
        for (auto& [key, value] : v.items()) {
            std::string p;
            if (key == "baseColor" || key == "emission") p = Codec<Color>::Check(value, ctx);
            else if (key == "roughness" || key == "metallic" || key == "alpha") p = Codec<float>::Check(value, ctx);
            else if (key == "transparent") p = Codec<bool>::Check(value, ctx);
            else p = "unknown material key '" + key + "'";
            if (!p.empty()) return key + ": " + p;
        }
        return "";
    }
    static void Apply(const json& v, Material& m, ApplyContext& ctx) {
        // Keys that are absent leave the material's present values alone, so {"roughness": 0.4}
        // changes nothing but roughness.
        if (v.contains("baseColor")) Codec<Color>::Apply(v["baseColor"], m.baseColor, ctx);
        if (v.contains("emission")) Codec<Color>::Apply(v["emission"], m.emission, ctx);
        if (v.contains("roughness")) m.roughness = v["roughness"].get<float>();
        if (v.contains("metallic")) m.metallic = v["metallic"].get<float>();
        if (v.contains("alpha")) m.alpha = v["alpha"].get<float>();
        if (v.contains("transparent")) m.transparent = v["transparent"].get<bool>();
    }
    static json Show(const Material& m) {
        return json{{"baseColor", Codec<Color>::Show(m.baseColor)}, {"roughness", m.roughness},
                    {"metallic", m.metallic}, {"emission", Codec<Color>::Show(m.emission)},
                    {"alpha", m.alpha}, {"transparent", m.transparent}};
    }
};

std::string MeshRenderer::GeometryKey() const {
    // Nine %g floats of about a dozen characters each, plus the shape number and separators, fit
    // in 160. A default box gives "0|1,1,1|0.5|1|0.15|0,0,0|".
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d|%g,%g,%g|%g|%g|%g|%g,%g,%g|", static_cast<int>(shape), size.x, size.y, size.z,
                  radius, height, tubeRadius, center.x, center.y, center.z);
    std::string key = buf;
    // Points enter the key for hulls alone, so editing them on a sphere keeps its key. Each is
    // formatted separately, so the buffer does not limit their number.
    if (shape == MeshShape::ConvexHull)
        for (const Vector3& p : points) {
            std::snprintf(buf, sizeof buf, "%g,%g,%g;", p.x, p.y, p.z);
            key += buf;
        }
    return key;
}

CLAW_REGISTER_COMPONENT(MeshRenderer) {
    t.Field("shape", &MeshRenderer::shape);
    t.Field("size", &MeshRenderer::size);
    t.Field("radius", &MeshRenderer::radius);
    t.Field("height", &MeshRenderer::height);
    t.Field("tubeRadius", &MeshRenderer::tubeRadius);
    t.Field("points", &MeshRenderer::points);
    t.Field("center", &MeshRenderer::center);
    t.Field("material", &MeshRenderer::material);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace engine
