#pragma once
// Builds one goal card per goal entry of the level's row, in row order.
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"

class ToyCardsGeneratorController : public engine::Component {
public:
    engine::TemplateRef toyCardTemplate;

    void Start() override;
};
