/*
 * Checks that CheckClawLimits reports a prize catcher the claw's holder could not reach. Pit
 * builds a level as JSON, with the markers and the claw in separate branches, and the tests vary
 * where the catcher and the markers' parent stand. A catcher within the limits gives no error, one
 * outside gives exactly one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/claw/ClawLimitsCheck.h"

namespace {

using nlohmann::json;

// A pit whose markers hang under a parent moved by `markersAt`, so the check
// must work in world positions; the holder's limits are x -1.7..1.7, z -0.9..2.6.
json Pit(json catcher, json markersAt = json::array({0, 0, 0})) {
    auto marker = [](const char* name, json at) { return json{{"name", name}, {"position", at}}; };
    json markers = {{"name", "Markers"},
                    {"position", markersAt},
                    {"children",
                     {marker("Left", {-2, 3, 0}), marker("Right", {2, 3, 0}), marker("Back", {0, 3, 2.75}),
                      marker("Forward", {0, 3, -1.05}), marker("Catcher", catcher)}}};
    // The claw names its markers by path from the root object, so a marker that moves to another
    // parent needs a new path here.
    json claw = {{"name", "Claw"},
                 {"components",
                  {{{"type", "ClawController"},
                    {"clawBoundaryX_Left", "Pit/Markers/Left"},
                    {"clawBoundaryX_Right", "Pit/Markers/Right"},
                    {"clawBoundaryZ_Back", "Pit/Markers/Back"},
                    {"clawBoundaryZ_Forward", "Pit/Markers/Forward"},
                    {"prizeCatcher", "Pit/Markers/Catcher"}}}}};
    return {{"name", "Pit"}, {"children", {markers, claw}}};
}

// One row of the table: the catcher's position is local to the markers' parent, which stands at
// `markersAt`.
struct LimitCase {
    const char* what;
    json catcher;
    json markersAt;
    bool refused;
};

// The limits lie inside the markers: 0.3 in from left and right, 0.15 in from back and forward.
// The catcher at z -0.92 is 0.02 past the forward limit of -0.9 and still passes, while x 1.75,
// 0.05 past the right limit, is refused.
TEST(ClawLimitsCheckTest, ACatcherOutsideTheHoldersLimitsIsRefused) {
    const LimitCase cases[] = {
        {"inside", {1.2, 3, -0.8}, {0, 0, 0}, false},
        {"on the forward limit", {1.2, 3, -0.92}, {0, 0, 0}, false},
        {"beyond the forward limit", {1.2, 3, -1.0}, {0, 0, 0}, true},
        {"beyond the right limit", {1.75, 3, 0}, {0, 0, 0}, true},
        {"beyond the left limit", {-1.8, 3, 0}, {0, 0, 0}, true},
        {"beyond the back limit", {0, 3, 2.7}, {0, 0, 0}, true},
        // Moved with its markers, the catcher stays inside.
        {"with the markers moved", {1.2, 3, -0.8}, {5, 0, 5}, false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = CheckClawLimits(Pit(c.catcher, c.markersAt), "Resources/Levels/Pit.json");
        ASSERT_EQ(errors.size(), c.refused ? 1u : 0u);
        if (!c.refused) continue;
        EXPECT_EQ(errors[0].file, "Resources/Levels/Pit.json");
        EXPECT_EQ(errors[0].object, "Pit/Claw");
        EXPECT_EQ(errors[0].field, "ClawController.prizeCatcher");
        EXPECT_NE(errors[0].problem.find("outside the claw's limits"), std::string::npos) << errors[0].problem;
    }
}

TEST(ClawLimitsCheckTest, ACatcherMovedApartFromTheMarkersIsJudgedWhereItEndsUp) {
    json pit = Pit({1.2, 3, -0.8});
    // The catcher alone sits under a parent that carries it past the right limit.
    json& markers = pit["children"][0];
    // Copied before the erase, which would destroy the original.
    json catcher = markers["children"][4];
    markers["children"].erase(4);
    // Appending can move the array's storage, so `markers` must not be used after this line. The
    // new object goes last, which keeps the claw at index 1.
    pit["children"].push_back({{"name", "Far"}, {"position", {3, 0, 0}}, {"children", {catcher}}});
    pit["children"][1]["components"][0]["prizeCatcher"] = "Pit/Far/Catcher";
    // Under its new parent at x 3 the catcher stands at x 4.2, past the right limit of 1.7, though
    // its local 1.2 would pass.
    EXPECT_EQ(CheckClawLimits(pit, "Pit.json").size(), 1u);
}

}  // namespace
