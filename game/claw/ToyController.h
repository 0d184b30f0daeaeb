#pragma once
// Marks a toy. Toys are recognised by their "Toy" tag; this marker says what
// an object is in the inspector and in content checks, and carries the line
// that tells a player how the kind handles, shown when the kind is new.
#include <string>

#include "engine/core/Component.h"

class ToyController : public engine::Component {
public:
    std::string hint;  // authored: "Heavy: a weak hold drops it"
};
