// The game's JSON reader on any bytes, against the library's parser: when the
// quick reader takes a text, the library must take it too and make the same
// document, kinds of numbers included; and the locating parser must take
// exactly the texts the library takes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/JsonQuickParse.h"
#include "engine/core/JsonText.h"

using nlohmann::json;

namespace {
bool Same(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !Same(*it, *jt)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    json library;
    bool libraryTakes = true;
    try {
        library = json::parse(text);
    } catch (const json::exception&) {
        libraryTakes = false;
    }
    json quick;
    if (engine::QuickParseJson(text, quick) && (!libraryTakes || !Same(quick, library))) std::abort();
    json located;
    engine::JsonTextError error;
    const bool locatedTakes = engine::ParseJsonText(text, located, error);
    if (locatedTakes != libraryTakes || (locatedTakes && !Same(located, library))) std::abort();
    if (!locatedTakes && error.what.empty()) std::abort();
    return 0;
}
