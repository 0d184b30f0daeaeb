#pragma once
// Parses JSON text and, when it fails, says where: the line, the byte and the
// chain of containers around the fault, with the "name" and "type" members
// seen so far in each, so a reader can name the object and the field. A
// number too large for a double is such a fault too (the plain parser throws
// a different exception for it, which is caught here as well).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Deeper nesting than this is refused as a fault of its own: nothing the game
// writes or ships comes near it, and the code that walks a document (printing
// it, comparing it) goes down one call per level.
constexpr int kMaxJsonDepth = 512;

struct JsonPlace {
    bool isArray = false;
    std::string key;     // the member being read, in an object
    size_t index = 0;    // the element being read, in an array
    std::string name;    // the object's "name" member, when it came first
    std::string type;    // the object's "type" member, when it came first
};

struct JsonTextError {
    size_t byte = 0;        // offset just past the faulty token
    size_t line = 1;
    std::string token;      // the faulty token as it stands in the text
    bool numberOverflow = false;
    bool tooDeep = false;   // nested deeper than kMaxJsonDepth
    std::string what;       // the parser's own words
    std::vector<JsonPlace> places;  // outermost first
};

// False (with `error` filled) when `text` is not one whole JSON value, or
// one nested deeper than kMaxJsonDepth.
bool ParseJsonText(const std::string& text, nlohmann::json& out, JsonTextError& error);

}  // namespace engine
