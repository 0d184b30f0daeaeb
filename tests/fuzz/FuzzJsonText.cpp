// The game's JSON reader on any bytes, against the library's parser: when the
// quick reader takes a text, the library must take it too and make the same
// document, kinds of numbers included; and the locating parser must take
// exactly the texts the library takes, except those nested deeper than its
// limit, which it refuses whatever the library says.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/JsonQuickParse.h"
#include "engine/core/JsonText.h"
#include "tests/SameJsonDocument.h"

using nlohmann::json;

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
    if (engine::QuickParseJson(text, quick) && (!libraryTakes || !SameJsonDocument(quick, library))) std::abort();
    json located;
    engine::JsonTextError error;
    const bool locatedTakes = engine::ParseJsonText(text, located, error);
    const bool refusedForDepth = !locatedTakes && error.tooDeep;
    if ((locatedTakes != libraryTakes && !refusedForDepth) || (locatedTakes && !SameJsonDocument(located, library))) std::abort();
    if (!locatedTakes && error.what.empty()) std::abort();
    return 0;
}
