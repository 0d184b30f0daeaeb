#pragma once
// A prize in the machine: the coins it pays when it falls into the chute.
#include "engine/core/Component.h"

namespace clawmachine {

class Item_ClawMachine : public engine::Component {
public:
    int value = 1;
};

}  // namespace clawmachine
