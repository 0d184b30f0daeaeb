/*
 * Builds the rotation tween from the component's fields on Awake, or again when the command is
 * called, and keeps it in _rotateSequence.
 */
#include "game/util/ObjectRotateControl.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"

void ObjectRotateControl::Awake() { SimpleRotateObject(); }

void ObjectRotateControl::SimpleRotateObject() {
    _rotateSequence = engine::Sequence::Create();
    _rotateSequence.Append(engine::Tween::LocalRotateBy(transform, _rotateValue, _rotateSpeed).SetEase(_rotateEaseType));
    // -1 repeats the turn without end; otherwise the sequence plays its one tween a single time.
    if (_isLoop) _rotateSequence.SetLoops(-1);
}

CLAW_REGISTER_COMPONENT(ObjectRotateControl) {
    t.Field("_isLoop", &ObjectRotateControl::_isLoop);
    t.Field("_rotateEaseType", &ObjectRotateControl::_rotateEaseType);
    t.Field("_rotateValue", &ObjectRotateControl::_rotateValue);
    t.Field("_rotateSpeed", &ObjectRotateControl::_rotateSpeed);
    t.Command("SimpleRotateObject", &ObjectRotateControl::SimpleRotateObject);
}
