#pragma once
// Fills the level's pit with the toys of its row in the level table, one
// every 0.1 seconds, at random spots inside the four markers.
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ToysGenerator : public engine::Component {
public:
    engine::Ref<engine::Transform> clawBoundaryX_Left;
    engine::Ref<engine::Transform> clawBoundaryX_Right;
    engine::Ref<engine::Transform> clawBoundaryZ_Back;
    engine::Ref<engine::Transform> clawBoundaryZ_Forward;
    float fromBoundaryOffset = 0.5f;

    std::vector<engine::TemplateRef> toys;
    int toysNumber = 1;
    float instantiatePosLimitsX = 1.0f;
    float instantiatePosLimitsZ = 2.0f;

    static constexpr float spawnInterval = 0.1f;

    void Start() override;
    void GenerateToysAtStart();
    void GenerateToys();

private:
    static engine::Routine PlaceLevelToys(ToysGenerator* self);
    void PlaceOne(const engine::TemplateRef& toy, bool goal);
};
