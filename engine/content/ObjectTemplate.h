#pragma once
// An object template: the parsed file of one object tree, checked once and
// cached by resource path. Instantiate() builds live objects from it.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct ObjectTemplate {
    std::string resourcePath;  // "All Toys/Duck"
    std::string file;          // file name used in messages
    nlohmann::json root;       // the one root object
    const std::string& RootName() const;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

}  // namespace engine
