#pragma once
#include <memory>
#include <string>

namespace engine {

// A text file under the resources folder (the level table, for instance).
struct TextAsset {
    std::string name;  // resource path it was loaded from
    std::string text;
};

using TextAssetRef = std::shared_ptr<const TextAsset>;

}  // namespace engine
