#pragma once
// A separator row for the object hierarchy: it lifts its children to the top
// level of the scene. Its looks are for editors and change nothing at run time.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Text.h"

class Spliter : public engine::Component {
public:
    engine::Color textColor = engine::Color::White();
    engine::Color backgroundColor = engine::Color::Black();
    engine::TextAnchor textAlignment = engine::TextAnchor::MiddleCenter;
    bool extend = false;

    engine::Color TextColor() const { return textColor; }
    engine::Color BackgroundColor() const { return backgroundColor; }
    engine::TextAnchor TextAlignment() const { return textAlignment; }
    bool Extend() const { return extend; }

    void Update() override;
};
