/*
 * Checks and applies the authored values that need more than a line of code: number ranges, hex
 * colours, references and lists of command calls. A check returns a message for the first problem
 * it meets, or an empty string. The matching Apply then converts and indexes with few tests of its
 * own, so it must run only on values that passed. References and calls are first split by RefPath,
 * then looked up through the context, and their component types are matched against the
 * ComponentRegistry.
 */
#include "engine/content/Codec.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/PersistentEvent.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {

namespace detail {
// Takes 2147483647 but not 2147483648. With wholeFloatsToo, 3.0 passes and 3.5 does not.
std::string CheckIntNumber(const json& v, bool wholeFloatsToo) {
    const std::string range = " is out of range for a whole number (" + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")";
    // Unsigned comes first because the library also counts unsigned values as integers, and one
    // above the long long range would turn negative in the next branch.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX) ? "the number " + v.dump() + range : "";
    if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        return n < INT_MIN || n > INT_MAX ? "the number " + v.dump() + range : "";
    }
    if (wholeFloatsToo && v.is_number_float()) {
        const double d = v.get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(d >= INT_MIN && d <= INT_MAX)) return "the number " + v.dump() + range;
        return d == std::floor(d) ? "" : "expected a whole number, got " + JsonKindName(v);
    }
    return "expected a whole number, got " + JsonKindName(v);
}

std::string CheckFloatNumber(const json& v) {
    if (!v.is_number()) return "expected a number, got " + JsonKindName(v);
    // Only floats need the range test: the largest 64-bit integer is about 1.8e19, far below
    // FLT_MAX.
    if (v.is_number_float() && !(std::fabs(v.get<double>()) <= FLT_MAX))
        return "the number " + v.dump() + " is out of range for a float (at most about 3.4e38 either way)";
    return "";
}

// The casts stay in range because the value was checked first. Dropping the fraction of a float
// loses nothing, as only whole floats got through.
int IntOf(const json& v) {
    if (v.is_number_float()) return static_cast<int>(v.get<double>());
    return static_cast<int>(v.get<long long>());
}
}  // namespace detail

// Gives scalars with their value and lists or objects only by kind, so a message stays short
// however large the content is.
std::string JsonKindName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case json::value_t::string: return "\"" + v.get<std::string>() + "\"";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "the number " + v.dump();
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "an unreadable value";
    }
}

// Goes from the general to the particular, so the message names the first thing that is wrong: the
// JSON kind, the object, the component type, then the match with the target. A null or empty
// reference is valid and means no target.
std::string CheckRefTarget(const json& v, CheckContext& ctx, const std::type_info& target, bool (*accepts)(Component*),
                           bool wantsObject) {
    if (v.is_null()) return "";
    if (!v.is_string()) return "expected a reference path, got " + JsonKindName(v);
    const std::string s = v.get<std::string>();
    if (s.empty()) return "";
    RefPath p = RefPath::Parse(s);
    if (!ctx.ObjectExists(p.object)) return "reference '" + s + "' names no object in this file";
    // GameObject and Transform references need nothing beyond the object itself.
    if (wantsObject) return "";
    if (!p.type.empty() && !ComponentRegistry::Get().Find(p.type))
        return "reference '" + s + "' names the unknown component type '" + p.type + "'";
    // One fitting component is enough. For "Crane/Holder#Rope" only the entries named Rope are
    // tried; without a type, any component that is of the target type or derived from it will do.
    for (const TypeInfo* t : ctx.TypesAt(p.object)) {
        if (!p.type.empty() && t->name != p.type) continue;
        if (t->IsA(target, accepts)) return "";
    }
    return "reference '" + s + "': the object has no " + (p.type.empty() ? TypeNameOf(target) : p.type) +
           " component of the kind " + TypeNameOf(target);
}

namespace {
// Reads "#RRGGBB" or "#RRGGBBAA" in either letter case. It writes c only at the end, so a failed
// parse leaves the colour as it was.
bool ParseHex(const std::string& s, Color& c) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts at 255, so a six-digit colour comes out opaque.
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = s[1 + i * 2 + k];
            // The high digit is read first and shifted up: "88" gives 8, then 8 * 16 + 8 = 136,
            // which becomes about 0.533 after the division by 255.
            v <<= 4;
            if (ch >= '0' && ch <= '9') v |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') v |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') v |= static_cast<unsigned>(ch - 'A' + 10);
            else return false;
        }
        vals[i] = v;
    }
    c = {vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f};
    return true;
}
}  // namespace

std::string Codec<Color>::Check(const json& v, CheckContext&) {
    if (v.is_string()) {
        Color c;
        return ParseHex(v.get<std::string>(), c) ? "" : "expected a colour like \"#FF8800\", got " + JsonKindName(v);
    }
    return detail::CheckNumbers(v, 4, 3);
}

void Codec<Color>::Apply(const json& v, Color& o, ApplyContext&) {
    if (v.is_string()) { ParseHex(v.get<std::string>(), o); return; }
    // A list of three numbers gets alpha 1, like the six-digit hex form.
    o = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
}

// --- authored actions --------------------------------------------------------

void PersistentEvent::Invoke() {
    // Authored calls run in list order, before the listeners added from code. A lost target skips
    // only its own call, and InvokeCommand catches standard exceptions, so one failing command
    // does not hold up the rest.
    for (auto& call : calls) {
        Component* c = call.target.Get();
        if (!c) {
            Log::Error("An action's target is gone (command " + call.command + ")");
            continue;
        }
        InvokeCommand(c, call.command, call.arg);
    }
    listeners.Invoke();
}

std::string Codec<PersistentEvent>::Check(const json& v, CheckContext& ctx) {
    if (v.is_null()) return "";
    if (!v.is_array()) return "expected a list of {\"target\", \"command\"} calls, got " + JsonKindName(v);
    for (size_t i = 0; i < v.size(); ++i) {
        const json& call = v[i];
        const std::string at = "call " + std::to_string(i) + ": ";
        // Each contains test must come before the lookup of that key, because indexing a const
        // JSON object with a key it lacks is undefined.
        if (!call.is_object() || !call.contains("target") || !call["target"].is_string() || !call.contains("command") ||
            !call["command"].is_string())
            return at + "expected {\"target\": \"path#Type\", \"command\": \"Name\"}";
        RefPath p = RefPath::Parse(call["target"].get<std::string>());
        if (!ctx.ObjectExists(p.object)) return at + "target '" + p.object + "' names no object in this file";
        const std::string cmd = call["command"].get<std::string>();
        bool found = false;
        // With no type in the target, any component on the object that offers the command
        // satisfies the check.
        for (const TypeInfo* t : ctx.TypesAt(p.object))
            if ((p.type.empty() || t->name == p.type) && t->FindCommand(cmd)) found = true;
        if (!found) return at + "no component on '" + p.object + "' offers the command '" + cmd + "'";
    }
    return "";
}

void Codec<PersistentEvent>::Apply(const json& v, PersistentEvent& out, ApplyContext& ctx) {
    out.calls.clear();
    // Null passes the check and ends here with an empty call list.
    if (!v.is_array()) return;
    for (auto& call : v) {
        RefPath p = RefPath::Parse(call["target"].get<std::string>());
        const std::string cmd = call["command"].get<std::string>();
        PersistentCall pc;
        pc.command = cmd;
        // A missing argument is stored as null, for which a command with a parameter receives that
        // type's default value, such as 0 or false.
        pc.arg = call.contains("arg") ? call["arg"] : json(nullptr);
        // The first component in the object's order that fits both type and command becomes the
        // target. If none does, the call is still stored without one, and Invoke logs it when the
        // event fires.
        if (GameObject* go = ctx.FindObject(p.object))
            for (auto& c : go->Components()) {
                const TypeInfo* t = ComponentRegistry::Get().Find(std::type_index(typeid(*c)));
                if (t && (p.type.empty() || t->name == p.type) && t->FindCommand(cmd)) { pc.target = c.get(); break; }
            }
        out.calls.push_back(std::move(pc));
    }
}

json Codec<PersistentEvent>::Show(const PersistentEvent& e) {
    json a = json::array();
    for (auto& c : e.calls)
        a.push_back({{"target", c.target ? c.target->transform->Path() + "#" + c.target->TypeName() : ""},
                     {"command", c.command}});
    return a;
}

}  // namespace engine
