#pragma once
// The daily reward: the first start on a calendar day offers a reward that
// grows over a seven-day streak, which starts again at day 1 after a missed
// day. Days are counted from 1970-01-01 by the calendar; the game's day comes
// from the system clock's local date, or from `--date` for tests and the bot.
#include <optional>
#include <string>

struct DailyOffer {
    bool due = false;   // a reward is waiting today
    int streakDay = 0;  // 1 to StreakDays
    int coins = 0;
    int diamonds = 0;
};

class DailyReward {
public:
    static constexpr int StreakDays = 7;
    // 9999-12-31: no stored day lies beyond it.
    static constexpr int LastDay = 2932896;

    // The day number of a real "YYYY-MM-DD" date (0 is 1970-01-01); none for
    // any other text or an impossible date such as 2027-02-30.
    static std::optional<int> ParseDate(const std::string& text);
    static std::string FormatDate(int day);
    static int DayNumber(int year, int month, int day);

    // A today that is no day: nothing is ever due (runs that must not depend
    // on the clock, such as the tests', unless they set a date).
    static constexpr int NoCalendar = -1;

    // The game's today: the date set by SetToday, else the system clock's.
    static int Today();
    static void SetToday(std::optional<int> day);

    // What is due on `today` after a reward last taken on `lastDay` (-1 for
    // never) as day `streak` of the streak. Nothing is due on the day taken
    // nor on any day before it, so a clock set back pays no day twice.
    static DailyOffer OfferFor(int lastDay, int streak, int today);
    static int Coins(int streakDay);
    static int Diamonds(int streakDay);

    // Today's offer from the stored document.
    static DailyOffer Due();
    // Pays today's reward when due and stores the day, in one write at once;
    // what was paid (not due: nothing was).
    static DailyOffer Take();
};
