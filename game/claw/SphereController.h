#pragma once
// A sphere of the pit: when the claw has been raised with this sphere in it,
// the sphere bursts into sparkles instead of travelling to the collector.
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class LevelController;

class SphereController : public engine::Component {
public:
    engine::TemplateRef sparkles;
    bool inClaw = false;

    void SphereDestroy();

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    engine::Ref<LevelController> subscribedTo;
    engine::EventToken clawRaisedToken = 0;
};
