#pragma once
// The handle through which a rope's rest length is changed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Rope;

class RopeCursor : public Component {
public:
    Ref<Rope> rope;

    float RestLength() const;
    void SetRestLength(float length);
    void ChangeLength(float delta);
};

}  // namespace engine
