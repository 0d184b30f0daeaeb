#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/core/DailyReward.h"
#include "game/core/SLS.h"
#include "game/core/SaveDocumentJson.h"
#include "game/core/SaveLoadSystem.h"
#include "game/core/Wallet.h"

using namespace engine;

namespace {

int Day(const std::string& date) {
    const auto d = DailyReward::ParseDate(date);
    EXPECT_TRUE(d.has_value()) << date;
    return d.value_or(0);
}

TEST(DailyRewardDateTest, OnlyRealCalendarDatesAreRead) {
    EXPECT_EQ(DailyReward::ParseDate("1970-01-01"), 0);
    EXPECT_EQ(DailyReward::ParseDate("2027-01-02"), 20820);
    EXPECT_EQ(Day("2028-03-01") - Day("2028-02-28"), 2);  // a leap year's February
    EXPECT_EQ(Day("2027-03-01") - Day("2027-02-28"), 1);
    EXPECT_EQ(Day("2000-03-01") - Day("2000-02-28"), 2);  // 2000 was one, 2100 is not
    EXPECT_EQ(DailyReward::ParseDate("2100-02-29"), std::nullopt);
    for (const char* bad : {"2027-02-30", "2027-13-01", "2027-00-10", "2027-1-01", "2027/01/01", "20270101", "",
                            "1969-12-31", "abcd-ef-gh", "2027-01-01 ", "+027-01-01"})
        EXPECT_EQ(DailyReward::ParseDate(bad), std::nullopt) << bad;
    for (const char* date : {"1970-01-01", "2027-12-31", "2028-02-29", "9999-12-31"})
        EXPECT_EQ(DailyReward::FormatDate(Day(date)), date);
    EXPECT_EQ(Day("9999-12-31"), DailyReward::LastDay);
}

// The streak by calendar day: each row is the last reward taken (date and the
// streak's day it was) and the day the game starts on.
TEST(DailyRewardStreakTest, TheStreakFollowsTheCalendar) {
    struct Case {
        const char* last;  // nullptr: never taken
        int streak;
        const char* today;
        bool due;
        int day;
    };
    const std::vector<Case> cases = {
        {nullptr, 0, "2027-01-02", true, 1},         // the first start ever
        {"2027-01-02", 1, "2027-01-03", true, 2},    // the next day
        {"2027-01-04", 3, "2027-01-05", true, 4},
        {"2027-01-07", 6, "2027-01-08", true, 7},    // day 7 pays the diamond
        {"2027-01-08", 7, "2027-01-09", true, 1},    // after day 7 it starts again
        {"2027-01-02", 4, "2027-01-04", true, 1},    // a missed day
        {"2027-01-02", 4, "2027-03-10", true, 1},
        {"2027-01-02", 2, "2027-01-02", false, 0},   // the same day: nothing more
        {"2027-01-05", 3, "2027-01-04", false, 0},   // the clock set back
        {"2027-01-05", 3, "2026-06-01", false, 0},
        {"2026-12-31", 5, "2027-01-01", true, 6},    // over a new year
        {"2028-02-28", 1, "2028-02-29", true, 2},    // into a leap day
        {"2028-02-29", 2, "2028-03-01", true, 3},
        {"2027-01-02", 0, "2027-01-03", true, 1},    // a stored streak of 0 starts at day 1
    };
    EXPECT_FALSE(DailyReward::OfferFor(-1, 0, DailyReward::NoCalendar).due);
    for (const Case& c : cases) {
        const int last = c.last ? Day(c.last) : -1;
        const DailyOffer offer = DailyReward::OfferFor(last, c.streak, Day(c.today));
        const std::string row = std::string(c.last ? c.last : "never") + " -> " + c.today;
        EXPECT_EQ(offer.due, c.due) << row;
        EXPECT_EQ(offer.streakDay, c.day) << row;
        EXPECT_EQ(offer.coins, DailyReward::Coins(c.day)) << row;
    }
    // The rewards grow over the week, and day 7 pays a diamond.
    for (int day = 2; day < DailyReward::StreakDays; ++day)
        EXPECT_GT(DailyReward::Coins(day), DailyReward::Coins(day - 1)) << day;
    EXPECT_EQ(DailyReward::Diamonds(DailyReward::StreakDays), 1);
    EXPECT_EQ(DailyReward::Diamonds(1), 0);
}

class DailyRewardTakeTest : public testing_support::EngineTest {
protected:
    void StartSave() { GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>()->saveDelay = 0; }
};

// Taken once a day, kept over restarts; a clock set back finds the day taken.
TEST_F(DailyRewardTakeTest, ADayPaysOnceWhateverTheClockDoes) {
    StartSave();
    DailyReward::SetToday(Day("2027-01-02"));
    const DailyOffer first = DailyReward::Take();
    EXPECT_TRUE(first.due);
    EXPECT_EQ(Wallet::Coins(), DailyReward::Coins(1));
    EXPECT_FALSE(DailyReward::Take().due);  // the same day again
    EXPECT_EQ(Wallet::Coins(), DailyReward::Coins(1));

    Restart();
    StartSave();
    EXPECT_EQ(SLS::Data().Game.DailyDay.Value(), Day("2027-01-02"));
    EXPECT_FALSE(DailyReward::Due().due) << "a restart on the same day";
    DailyReward::SetToday(Day("2027-01-03"));
    EXPECT_EQ(DailyReward::Take().streakDay, 2);
    DailyReward::SetToday(Day("2027-01-01"));  // set back past both days
    EXPECT_FALSE(DailyReward::Take().due);
    DailyReward::SetToday(Day("2027-01-03"));
    EXPECT_FALSE(DailyReward::Take().due);
    DailyReward::SetToday(Day("2027-01-04"));  // forward again: the streak goes on
    EXPECT_EQ(DailyReward::Take().streakDay, 3);
    EXPECT_EQ(Wallet::Coins(), DailyReward::Coins(1) + DailyReward::Coins(2) + DailyReward::Coins(3));
    EXPECT_NE(Prefs::GetString("Data").find(R"("DailyStreak":{"Value":3})"), std::string::npos);
}

// Stored values the game never writes fall back to their fresh values: the
// streak starts again at day 1 rather than paying a day that never was.
TEST(DailyRewardDocumentTest, OutOfRangeStoredDaysFallBack) {
    for (const char* game : {R"("DailyDay":{"Value":-2})", R"("DailyDay":{"Value":99999999})",
                             R"("DailyStreak":{"Value":8})", R"("DailyStreak":{"Value":-1})",
                             R"("GoldenClaw":{"Value":2})", R"("Album":{"Value":["Duck",3]})",
                             R"("AlbumSetsPaid":{"Value":"CandyPit"})"}) {
        SaveLoadData d;
        std::vector<std::string> problems;
        EXPECT_EQ(SaveDocumentJson::Read(std::string(R"({"Game":{"Coins":{"Value":7},)") + game + "}}", d, problems),
                  SaveDocumentJson::ReadResult::Partly)
            << game;
        EXPECT_EQ(problems.size(), 1u) << game;
        EXPECT_EQ(d.Game.Coins.Value(), 7);
        EXPECT_EQ(d.Game.DailyDay.Value(), -1);
        EXPECT_EQ(d.Game.DailyStreak.Value(), 0);
        EXPECT_EQ(d.Game.GoldenClaw.Value(), 0);
        EXPECT_TRUE(d.Game.Album.Value().empty());
        EXPECT_TRUE(d.Game.AlbumSetsPaid.Value().empty());
    }
    SaveLoadData d;
    std::vector<std::string> problems;
    ASSERT_EQ(SaveDocumentJson::Read(
                  R"({"Game":{"DailyDay":{"Value":20820},"DailyStreak":{"Value":7},"Album":{"Value":["Duck","Cat"]},)"
                  R"("AlbumSetsPaid":{"Value":["CandyPit"]},"GoldenClaw":{"Value":1}}})",
                  d, problems),
              SaveDocumentJson::ReadResult::Read);
    EXPECT_EQ(d.Game.DailyDay.Value(), 20820);
    EXPECT_EQ(d.Game.DailyStreak.Value(), 7);
    EXPECT_EQ(d.Game.Album.Value(), (std::vector<std::string>{"Duck", "Cat"}));
    EXPECT_EQ(d.Game.AlbumSetsPaid.Value(), (std::vector<std::string>{"CandyPit"}));
    EXPECT_EQ(d.Game.GoldenClaw.Value(), 1);
    // Written back in the same shape, after the members that were there before.
    const std::string text = SaveDocumentJson::Write(d);
    EXPECT_NE(text.find(R"("FreeCoinsWait":{"Value":0},"DailyDay":{"Value":20820},"DailyStreak":{"Value":7},)"
                        R"("Album":{"Value":["Duck","Cat"]},"AlbumSetsPaid":{"Value":["CandyPit"]},"GoldenClaw":{"Value":1}})"),
              std::string::npos)
        << text;
}

}  // namespace
