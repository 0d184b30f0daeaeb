/*
 * Chooses at compile time, by the type of a field, the static functions that check, apply and show
 * its authored value. Check has to pass before Apply runs, since Apply mostly converts and indexes
 * without testing again. Show goes the other way, from the live field back to JSON. A list hands
 * each element to the codec of its element type, so lists of references or of other lists need no
 * extra code. References, templates and texts are resolved through the context passed in, which
 * Check only questions and Apply loads from.
 */
#pragma once
// How an authored field is read from content. Each codec checks a JSON value
// (returning the problem, empty when sound) and applies it to the field.
// Modules add codecs for their own field types by specialising Codec.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/ContentContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {

using json = nlohmann::json;

std::string JsonKindName(const json& v);
// Takes the target as a type_info and a plain function pointer, so one compiled body serves the
// codecs of all Ref types.
std::string CheckRefTarget(const json& v, CheckContext& ctx, const std::type_info& target,
                           bool (*accepts)(Component*), bool wantsObject);

// Left undefined, so registering a field of an unsupported type fails to compile. Enable is there
// for specialisations chosen by a condition, as the enum codec does.
template <class T, class Enable = void>
struct Codec;  // no codec: the field type cannot be authored

namespace detail {
// JSON numbers are doubles or 64-bit integers; a field takes only what fits
// it, since converting anything larger is undefined (and a ruined level).
std::string CheckIntNumber(const json& v, bool wholeFloatsToo = true);
std::string CheckFloatNumber(const json& v);
// A value that CheckIntNumber accepted.
int IntOf(const json& v);
}  // namespace detail

template <>
struct Codec<bool> {
    static const char* Kind() { return "bool"; }
    // Numbers are not converted: 0 and 1 are refused.
    static std::string Check(const json& v, CheckContext&) { return v.is_boolean() ? "" : "expected true or false, got " + JsonKindName(v); }
    static void Apply(const json& v, bool& out, ApplyContext&) { out = v.get<bool>(); }
    static json Show(const bool& v) { return v; }
};

template <>
struct Codec<int> {
    static const char* Kind() { return "int"; }
    // Whole floats are allowed here, so 3.0 is read as 3.
    static std::string Check(const json& v, CheckContext&) { return detail::CheckIntNumber(v); }
    static void Apply(const json& v, int& out, ApplyContext&) { out = detail::IntOf(v); }
    static json Show(const int& v) { return v; }
};

template <>
struct Codec<float> {
    static const char* Kind() { return "float"; }
    static std::string Check(const json& v, CheckContext&) { return detail::CheckFloatNumber(v); }
    // The value is rounded to the nearest float, so an authored 0.1 is shown again as
    // 0.10000000149011612.
    static void Apply(const json& v, float& out, ApplyContext&) { out = v.get<float>(); }
    static json Show(const float& v) { return v; }
};

template <>
struct Codec<double> {
    static const char* Kind() { return "double"; }
    // No range test is needed, because the library holds JSON floats as doubles. Integers beyond
    // 2^53 may be rounded.
    static std::string Check(const json& v, CheckContext&) { return v.is_number() ? "" : "expected a number, got " + JsonKindName(v); }
    static void Apply(const json& v, double& out, ApplyContext&) { out = v.get<double>(); }
    static json Show(const double& v) { return v; }
};

template <>
struct Codec<std::string> {
    static const char* Kind() { return "string"; }
    static std::string Check(const json& v, CheckContext&) { return v.is_string() ? "" : "expected a string, got " + JsonKindName(v); }
    static void Apply(const json& v, std::string& out, ApplyContext&) { out = v.get<std::string>(); }
    static json Show(const std::string& v) { return v; }
};

// Covers every enum type through the Enable slot. Enums are authored and shown by number, not by
// name.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* Kind() { return "enum"; }
    static std::string Check(const json& v, CheckContext&) {
        // Stricter than the int codec: 2.0 is refused, though an int field takes it.
        return v.is_number_integer() ? detail::CheckIntNumber(v, false) : "expected an enum number, got " + JsonKindName(v);
    }
    static void Apply(const json& v, E& out, ApplyContext&) { out = static_cast<E>(detail::IntOf(v)); }
    static json Show(const E& v) { return static_cast<int>(v); }
};

namespace detail {
// An array of n numbers, or of `alt` numbers where an alternative length is allowed (0: none).
inline std::string CheckNumbers(const json& v, size_t n, size_t alt = 0) {
    // A colour passes 4 and 3, so either length is accepted. The test for alt == 0 matters for an
    // empty list, whose size would otherwise match the absent alternative and let Apply index past
    // its end.
    if (!v.is_array() || (v.size() != n && (alt == 0 || v.size() != alt)))
        return "expected an array of " + std::to_string(n) + " numbers, got " + JsonKindName(v);
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return "expected an array of " + std::to_string(n) + " numbers, got " + JsonKindName(v[i]) + " inside";
        // Range errors name the position, so [0, 1e40] reports item 1.
        std::string p = CheckFloatNumber(v[i]);
        if (!p.empty()) return "item " + std::to_string(i) + ": " + p;
    }
    return "";
}
}  // namespace detail

// This codec and the other vector ones index without looking at the size. A const JSON array does
// not check its bounds, so the exact length that Check demands is what keeps these reads inside
// the list.
template <>
struct Codec<Vector2> {
    static const char* Kind() { return "Vector2"; }
    static std::string Check(const json& v, CheckContext&) { return detail::CheckNumbers(v, 2); }
    static void Apply(const json& v, Vector2& o, ApplyContext&) { o = {v[0].get<float>(), v[1].get<float>()}; }
    static json Show(const Vector2& v) { return json::array({v.x, v.y}); }
};

template <>
struct Codec<Vector3> {
    static const char* Kind() { return "Vector3"; }
    static std::string Check(const json& v, CheckContext&) { return detail::CheckNumbers(v, 3); }
    static void Apply(const json& v, Vector3& o, ApplyContext&) { o = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }
    static json Show(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<Vector4> {
    static const char* Kind() { return "Vector4"; }
    static std::string Check(const json& v, CheckContext&) { return detail::CheckNumbers(v, 4); }
    static void Apply(const json& v, Vector4& o, ApplyContext&) {
        // Components are taken in the order x, y, z, w, the same order Show writes.
        o = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    }
    static json Show(const Vector4& v) { return json::array({v.x, v.y, v.z, v.w}); }
};

// A rotation is authored as Euler angles in degrees.
template <>
struct Codec<Quaternion> {
    // Named for what is authored, three angles, not for the four-part type that stores them.
    static const char* Kind() { return "Rotation"; }
    // Four numbers are refused, so raw quaternion components cannot be given.
    static std::string Check(const json& v, CheckContext&) { return detail::CheckNumbers(v, 3); }
    static void Apply(const json& v, Quaternion& o, ApplyContext&) {
        o = math::Euler(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    // The angles are worked out again from the stored rotation. Several sets of angles describe
    // the same rotation, so they can differ from the authored ones.
    static json Show(const Quaternion& q) {
        Vector3 e = math::ToEuler(q);
        return json::array({e.x, e.y, e.z});
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> {
    static const char* Kind() { return "Color"; }
    static std::string Check(const json& v, CheckContext&);
    static void Apply(const json& v, Color& o, ApplyContext&);
    // Writes four numbers in every case: "#FF0000" is shown as [1, 0, 0, 1].
    static json Show(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
};

// Works for any element type that has a codec, can be default-constructed and can be moved.
template <class T>
struct Codec<std::vector<T>> {
    static std::string KindName() { return std::string("list of ") + Codec<T>::Kind(); }
    // The returned pointer must outlive the call, so the text is kept in a static, built once for
    // each element type. A list of float lists reads "list of list of float".
    static const char* Kind() {
        static const std::string k = KindName();
        return k.c_str();
    }
    static std::string Check(const json& v, CheckContext& ctx) {
        if (!v.is_array()) return "expected a list, got " + JsonKindName(v);
        for (size_t i = 0; i < v.size(); ++i) {
            // Stops at the first bad element. Nested lists add one prefix per level, as in "item
            // 2: item 0: expected a number".
            std::string p = Codec<T>::Check(v[i], ctx);
            if (!p.empty()) return "item " + std::to_string(i) + ": " + p;
        }
        return "";
    }
    static void Apply(const json& v, std::vector<T>& out, ApplyContext& ctx) {
        // The authored list replaces the previous contents and is not appended to them.
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // Each element starts from its default state, so whatever its codec does not set keeps
            // the type's own initial value.
            T item{};
            Codec<T>::Apply(v[i], item, ctx);
            out[i] = std::move(item);
        }
    }
    static json Show(const std::vector<T>& v) {
        json a = json::array();
        for (auto& x : v) a.push_back(Codec<T>::Show(x));
        return a;
    }
};

// References by path inside the file: "Crane/Holder", or "Crane/Holder#Rope"
// for a component. null or "" leaves the reference empty.
template <class T>
struct Codec<Ref<T>> {
    static std::string KindName() { return "Ref<" + TypeNameOf(typeid(T)) + ">"; }
    // Kept in a static for the same reason as the list codec's name: callers hold on to the
    // pointer.
    static const char* Kind() {
        static const std::string k = KindName();
        return k.c_str();
    }
    // The cast that TypeInfo::IsA tries on a sample component to learn whether a registered type
    // fits T. A T that is no component takes the other branch, where no dynamic_cast is compiled.
    static bool Accepts(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return dynamic_cast<T*>(c) != nullptr;
        else return false;
    }
    static std::string Check(const json& v, CheckContext& ctx) {
        // The last argument is true for GameObject and Transform, for which finding the object is
        // enough and no component is searched.
        return CheckRefTarget(v, ctx, typeid(T), &Accepts,
                              std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>);
    }
    static void Apply(const json& v, Ref<T>& out, ApplyContext& ctx) {
        // Cleared before anything else, so a reference that is empty or cannot be resolved ends up
        // null and does not keep its old target.
        out = nullptr;
        if (!v.is_string() || v.get<std::string>().empty()) return;
        RefPath p = RefPath::Parse(v.get<std::string>());
        GameObject* go = ctx.FindObject(p.object);
        if (!go) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = go->transform;
        } else {
            // The first component that casts to T wins, in the object's order. With several ropes
            // on one object, "Crane/Holder" takes the first, and a type after the # narrows the
            // choice to components registered under exactly that name.
            for (auto& c : go->Components()) {
                T* t = dynamic_cast<T*>(c.get());
                if (t && (p.type.empty() || c->TypeName() == p.type)) { out = t; return; }
            }
        }
    }
    // An empty reference is shown as null, which Check and Apply also read as empty.
    static json Show(const Ref<T>& r) {
        T* t = r.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return t->transform->Path();
        else return t->transform->Path() + "#" + t->TypeName();
    }
};

template <>
struct Codec<TemplateRef> {
    static const char* Kind() { return "Template"; }
    static std::string Check(const json& v, CheckContext& ctx) {
        // Null and "" both mean no template, so the context is asked only about a path that is
        // really given.
        if (v.is_null()) return "";
        if (!v.is_string()) return "expected a template path, got " + JsonKindName(v);
        if (v.get<std::string>().empty()) return "";
        return ctx.CheckTemplate(v.get<std::string>());
    }
    static void Apply(const json& v, TemplateRef& out, ApplyContext& ctx) {
        // Repeats the test for null and "", since both pass Check and must not reach the loader.
        out = (v.is_string() && !v.get<std::string>().empty()) ? ctx.LoadTemplate(v.get<std::string>()) : nullptr;
    }
    // Both branches are wrapped in json because a string and nullptr share no common type for the
    // conditional.
    static json Show(const TemplateRef& t) { return t ? json(t->resourcePath) : json(nullptr); }
};

// Follows the same rules for null and "" as the template codec, with texts in place of templates.
template <>
struct Codec<TextAssetRef> {
    static const char* Kind() { return "TextAsset"; }
    static std::string Check(const json& v, CheckContext& ctx) {
        if (v.is_null()) return "";
        if (!v.is_string()) return "expected a text asset path, got " + JsonKindName(v);
        if (v.get<std::string>().empty()) return "";
        return ctx.CheckText(v.get<std::string>());
    }
    static void Apply(const json& v, TextAssetRef& out, ApplyContext& ctx) {
        out = (v.is_string() && !v.get<std::string>().empty()) ? ctx.LoadText(v.get<std::string>()) : nullptr;
    }
    // Shows the asset's name, where the template codec shows a resource path.
    static json Show(const TextAssetRef& t) { return t ? json(t->name) : json(nullptr); }
};

}  // namespace engine
