#pragma once
// Marks a toy. Toys are recognised by their "Toy" tag; this marker only says
// what an object is in the inspector and in content checks.
#include "engine/core/Component.h"

class ToyController : public engine::Component {};
