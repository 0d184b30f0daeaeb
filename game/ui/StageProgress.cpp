/*
 * Marks a row of stages by swapping the sprite on each stage's image, and converts stages to and
 * from JSON for the registered field. Reset puts the row at its start, and EndStage moves the mark
 * on by one. No current stage is remembered, so the caller supplies the number each time. In the
 * codec, Check reports bad input as text, while Apply does no key checks of its own.
 */
#include "game/ui/StageProgress.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace {
// A missing image throws instead of being skipped. Stages handled earlier in the same call keep
// their new sprite: if the third image is missing, Reset has already changed the first two.
void Show(const engine::Ref<engine::Image>& image, const engine::SpriteRef& sprite) {
    if (engine::Image* i = image.Get()) i->sprite = sprite;
    else throw engine::MissingReference("StageProgress stage: its image is missing");
}
}  // namespace

void StageProgress::Stage::Inactive() { Show(image, inactiveSprite); }
void StageProgress::Stage::InProgress() { Show(image, inProgressSprite); }
void StageProgress::Stage::Done() { Show(image, doneSprite); }

// With no stages there is nothing to mark; the call is reported and ignored.
void StageProgress::Reset() {
    if (stages.empty()) {
        engine::Log::Warning("StageProgress.Reset: no stages", this);
        return;
    }
    // The whole row is cleared before the first stage is marked; the other order would wipe that
    // mark again.
    for (Stage& s : stages) s.Inactive();
    stages.front().InProgress();
}

// A number outside the row is reported and changes nothing; finishing the
// last stage leaves no following stage to mark.
void StageProgress::EndStage(int stage) {
    const int count = static_cast<int>(stages.size());
    if (stage < 1 || stage > count) {
        engine::Log::Warning("StageProgress.EndStage: no stage " + std::to_string(stage) + " of " +
                                 std::to_string(count), this);
        return;
    }
    // Stages count from 1 and the vector from 0: ending stage 2 of 3 marks index 1 done and index
    // 2 in progress. Other stages are left alone, so skipping a number leaves its marker as it
    // was.
    stages[static_cast<size_t>(stage - 1)].Done();
    if (stage < count) stages[static_cast<size_t>(stage)].InProgress();
}

namespace engine {

// Returns an empty string for valid input, otherwise the first problem with its key in front, such
// as "glow: unknown stage field". No key is required, so an empty object passes.
std::string Codec<StageProgress::Stage>::Check(const json& v, CheckContext& ctx) {
    if (!v.is_object()) return "expected a stage object, got " + JsonKindName(v);
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        std::string problem;
        if (key == "image") problem = Codec<Ref<Image>>::Check(*it, ctx);
        else if (key == "inactiveSprite" || key == "inProgressSprite" || key == "doneSprite")
            problem = Codec<SpriteRef>::Check(*it, ctx);
        else problem = "unknown stage field";
        if (!problem.empty()) return key + ": " + problem;
    }
    return "";
}

// Keys that are absent leave their fields in `out` untouched, so a partial object changes only
// what it names.
void Codec<StageProgress::Stage>::Apply(const json& v, StageProgress::Stage& out, ApplyContext& ctx) {
    if (v.contains("image")) Codec<Ref<Image>>::Apply(v["image"], out.image, ctx);
    if (v.contains("inactiveSprite")) Codec<SpriteRef>::Apply(v["inactiveSprite"], out.inactiveSprite, ctx);
    if (v.contains("inProgressSprite")) Codec<SpriteRef>::Apply(v["inProgressSprite"], out.inProgressSprite, ctx);
    if (v.contains("doneSprite")) Codec<SpriteRef>::Apply(v["doneSprite"], out.doneSprite, ctx);
}

// Writes all four keys under the names Check accepts; a new field has to be added to Check, Apply
// and Show together.
json Codec<StageProgress::Stage>::Show(const StageProgress::Stage& s) {
    return {{"image", Codec<Ref<Image>>::Show(s.image)},
            {"inactiveSprite", Codec<SpriteRef>::Show(s.inactiveSprite)},
            {"inProgressSprite", Codec<SpriteRef>::Show(s.inProgressSprite)},
            {"doneSprite", Codec<SpriteRef>::Show(s.doneSprite)}};
}

}  // namespace engine

CLAW_REGISTER_COMPONENT(StageProgress) {
    t.Field("stages", &StageProgress::stages);
    t.Command("Reset", &StageProgress::Reset);
    t.Command("EndStage", &StageProgress::EndStage);
}
