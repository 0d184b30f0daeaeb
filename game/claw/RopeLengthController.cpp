/*
 * Polls four keys every frame and, while one is held, changes the rope's rest length through its
 * cursor or turns the object. Rates are per second, scaled by frame time.
 */
#include "game/claw/RopeLengthController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"

using engine::Input;
using engine::KeyCode;

void RopeLengthController::Update() {
    const float dt = engine::Time::DeltaTime();
    // The new length is worked out from the rope's current one, so both references must belong
    // together; they are needed only while a length key is held.
    if (Input::GetKey(ShortenKey)) CLAW_REQUIRE(cursor).SetRestLength(CLAW_REQUIRE(rope).RestLength() - lengthSpeed * dt);
    if (Input::GetKey(LengthenKey)) CLAW_REQUIRE(cursor).SetRestLength(CLAW_REQUIRE(rope).RestLength() + lengthSpeed * dt);
    if (Input::GetKey(TurnLeftKey)) transform->Rotate(engine::Vector3(0, turnSpeed * dt, 0));
    if (Input::GetKey(TurnRightKey)) transform->Rotate(engine::Vector3(0, -turnSpeed * dt, 0));
}

CLAW_REGISTER_COMPONENT(RopeLengthController) {
    t.Field("cursor", &RopeLengthController::cursor);
    t.Field("rope", &RopeLengthController::rope);
}
