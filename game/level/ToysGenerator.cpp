/*
 * Places toys in the scene in two ways. At start a coroutine walks the current level's row, loads
 * each toy through ToyResources and has PlaceOne drop it between the boundary markers, counting
 * goal toys into LevelController as they appear. GenerateToys is separate: it picks from the toys
 * list around this object's own position and does not use the level table.
 */
#include "game/level/ToysGenerator.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/SLS.h"
#include "game/level/GoalToyMarker.h"
#include "game/level/LevelController.h"
#include "game/level/ToyResources.h"
#include "game/level/TextFileRead.h"

void ToysGenerator::Start() {
    // Without a table there is no row to place, so the routine is not started and no error is
    // logged.
    if (TextFileRead::Instance) GenerateToysAtStart();
}

void ToysGenerator::GenerateToysAtStart() { StartCoroutine(PlaceLevelToys(this)); }

engine::Routine ToysGenerator::PlaceLevelToys(ToysGenerator* self) {
    const LevelInfo* row = ToyResources::CurrentLevelRow(self, "ToysGenerator");
    if (!row) co_return;
    // A copy: the table may be read again while the routine waits.
    const auto items = row->items;
    for (const auto& item : items) {
        // ParseTable does not check counts, so a bad one shows up only here. Toys placed from
        // earlier groups stay.
        auto count = TextFileRead::ParseInt(item[1]);
        if (!count) {
            engine::Log::Error("ToysGenerator: the count '" + item[1] + "' of toy '" + item[0] +
                                   "' is not a whole number; no more toys are placed",
                               self);
            co_return;
        }
        // A count of 0 or less places nothing and moves on to the next group.
        for (int k = 0; k < *count; ++k) {
            engine::TemplateRef toy = ToyResources::LoadToy(item[0], self, "ToysGenerator");
            if (!toy) co_return;
            self->PlaceOne(toy, item[2] == "TRUE");
            // Waits after every toy, so a count of 3 takes about 0.3 seconds before the next group
            // begins.
            co_await engine::WaitForSeconds{spawnInterval};
        }
    }
}

void ToysGenerator::PlaceOne(const engine::TemplateRef& toy, bool goal) {
    const float offset = fromBoundaryOffset;
    // The offset pulls both ends inwards: markers at x -3 and 3 with an offset of 0.5 give -2.5 to
    // 2.5.
    const float x = engine::Random::Range(CLAW_REQUIRE(clawBoundaryX_Left).Position().x + offset,
                                          CLAW_REQUIRE(clawBoundaryX_Right).Position().x - offset);
    const float y = transform->Position().y;
    const float zA = CLAW_REQUIRE(clawBoundaryZ_Back).Position().z - offset;
    const float zB = CLAW_REQUIRE(clawBoundaryZ_Forward).Position().z + offset;
    // The back marker is expected at the larger z, so zA is usually the upper end; min and max put
    // the two in order for Range. With back at 2, forward at -2 and an offset of 0.5, z lies
    // between -1.5 and 1.5.
    const float z = engine::Random::Range(std::min(zA, zB), std::max(zA, zB));
    const float ax = engine::Random::Range(0.0f, 360.0f);
    const float ay = engine::Random::Range(0.0f, 360.0f);
    const float az = engine::Random::Range(0.0f, 360.0f);
    engine::GameObject* placed =
        engine::Instantiate(toy, engine::Vector3(x, y, z), engine::math::Euler(ax, ay, az), transform->Parent());
    if (!placed) return;
    // The goal cards know a toy by its table name, which is the last part of
    // the template's path, whatever its root object is called.
    const std::string& path = toy->resourcePath;
    // ToyCardController::ToyCatched compares against exactly this form, so the two must change
    // together. "All Toys/Bear" becomes "Bear(Clone)".
    placed->name = path.substr(path.find_last_of('/') + 1) + "(Clone)";
    placed->tag = "Toy";
    placed->transform->SetLocalScale(placed->transform->LocalScale() * 0.5f);
    if (goal) placed->AddComponent<GoalToyMarker>();
    LevelController* level = LevelController::Instance.Get();
    // Counted only after the toy really exists, so a failed Instantiate adds no goal that nobody
    // could catch.
    if (goal && level) level->ToyCount(true);
}

// Makes up to toysNumber toys at once, at this object's height and rotation. Unlike PlaceOne it
// sets no name, tag, scale or goal marker.
void ToysGenerator::GenerateToys() {
    engine::Log::Info("Generate Toy", this);
    const engine::Vector3 own = transform->Position();
    for (int i = 0; i < toysNumber; ++i) {
        if (toys.empty()) {
            engine::Log::Error("ToysGenerator: the toys list is empty, so no toy can be generated", this);
            return;
        }
        // Relies on the whole-number Range leaving out its upper bound, as the index must stay
        // below toys.size().
        const engine::TemplateRef& pick = toys[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(toys.size())))];
        const float x = engine::Random::Range(own.x - instantiatePosLimitsX, own.x + instantiatePosLimitsX);
        const float z = engine::Random::Range(own.z - instantiatePosLimitsZ, own.z + instantiatePosLimitsZ);
        // An empty list entry still uses up one of the toysNumber turns.
        if (!pick) continue;
        engine::Instantiate(pick, engine::Vector3(x, own.y, z), transform->Rotation(), transform->Parent());
    }
}

CLAW_REGISTER_COMPONENT(ToysGenerator) {
    t.Field("clawBoundaryX_Left", &ToysGenerator::clawBoundaryX_Left);
    t.Field("clawBoundaryX_Right", &ToysGenerator::clawBoundaryX_Right);
    t.Field("clawBoundaryZ_Back", &ToysGenerator::clawBoundaryZ_Back);
    t.Field("clawBoundaryZ_Forward", &ToysGenerator::clawBoundaryZ_Forward);
    t.Field("fromBoundaryOffset", &ToysGenerator::fromBoundaryOffset);
    t.Field("toys", &ToysGenerator::toys);
    t.Field("toysNumber", &ToysGenerator::toysNumber);
    t.Field("instantiatePosLimitsX", &ToysGenerator::instantiatePosLimitsX);
    t.Field("instantiatePosLimitsZ", &ToysGenerator::instantiatePosLimitsZ);
    t.Command("GenerateToysAtStart", &ToysGenerator::GenerateToysAtStart);
    t.Command("GenerateToys", &ToysGenerator::GenerateToys);
}
