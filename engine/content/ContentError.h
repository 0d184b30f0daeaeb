#pragma once
// A problem found in a content file: where it is and what is wrong.
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ContentError {
    std::string file;    // path inside the asset folder, or the file as given
    std::string object;  // object path inside the file, empty for the file itself
    std::string field;   // "Type.field", "components[2]", or empty
    std::string problem;

    std::string Message() const {
        std::string m = file;
        if (!object.empty()) m += ": object '" + object + "'";
        if (!field.empty()) m += ": field '" + field + "'";
        return m + ": " + problem;
    }
};

class ContentException : public std::runtime_error {
public:
    explicit ContentException(std::vector<ContentError> e)
        : std::runtime_error(e.empty() ? "content error" : e.front().Message()), errors(std::move(e)) {}
    std::vector<ContentError> errors;
};

}  // namespace engine
