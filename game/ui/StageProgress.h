/*
 * Describes a row of stages and the codec that lets each stage be authored as an object. Every
 * stage carries its own three sprites, so markers in one row may look different.
 */
#pragma once
// A row of stage markers: not reached, current, done.
#include <vector>

#include "engine/content/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

class StageProgress : public engine::Component {
public:
    struct Stage {
        engine::Ref<engine::Image> image;
        engine::SpriteRef inactiveSprite;
        engine::SpriteRef inProgressSprite;
        engine::SpriteRef doneSprite;

        void Inactive();
        void InProgress();
        void Done();
    };

    // The order is the order of progress: the first entry is stage 1.
    std::vector<Stage> stages;

    // Call this before the first EndStage, which touches only the ended stage and the one after
    // it.
    void Reset();
    // `stage` counts from 1.
    void EndStage(int stage);
};

// Authored as {"image": "Row/Stage1#Image", "inactiveSprite": "UI/Dot", ...}.
template <>
struct engine::Codec<StageProgress::Stage> {
    static const char* Kind() { return "Stage"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, StageProgress::Stage& out, ApplyContext& ctx);
    static json Show(const StageProgress::Stage& s);
};
