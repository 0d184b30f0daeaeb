/*
 * Forwards length reads and changes to the referenced Rope and keeps no length itself.
 */
#include "engine/rope/RopeCursor.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/rope/Rope.h"

namespace engine {

float RopeCursor::RestLength() const { return CLAW_REQUIRE(rope).RestLength(); }
void RopeCursor::SetRestLength(float length) { CLAW_REQUIRE(rope).SetRestLength(length); }
void RopeCursor::ChangeLength(float delta) {
    Rope& r = CLAW_REQUIRE(rope);
    // Goes through the rope's clamp: from 0.1 with minLength 0.05, a delta of -0.2 leaves 0.05.
    r.SetRestLength(r.RestLength() + delta);
}

CLAW_REGISTER_COMPONENT_AS(RopeCursor, "RopeCursor") {
    t.Field("rope", &RopeCursor::rope);
    t.Command("ChangeLength", &RopeCursor::ChangeLength);
    t.Command("SetRestLength", &RopeCursor::SetRestLength);
}

}  // namespace engine
