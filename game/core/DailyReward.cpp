/*
 * Turns calendar dates into day numbers and back, and decides and pays the daily offer. Due feeds
 * the stored day and streak with Today into OfferFor, which works from its arguments alone; Take
 * pays that offer and stores the new day and streak.
 */
#include "game/core/DailyReward.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "game/core/SLS.h"
#include "game/core/Wallet.h"

namespace {
std::optional<int> todayOverride;

// Days from 1970-01-01 to a proleptic Gregorian date (the civil-from-days
// inverse of FormatDate below).
int DaysFromCivil(int y, int m, int d) {
    // Years run from March here, which puts a leap day last: January 1970 counts as month 10 of
    // 1969.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make 400 years; 719468 moves the start from 0000-03-01, so that 1970-01-01 gives
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

constexpr int Rewards[DailyReward::StreakDays] = {10, 15, 20, 30, 40, 50, 0};
}  // namespace

// The date is not checked: 2027-02-30 yields the same number as 2027-03-02.
int DailyReward::DayNumber(int year, int month, int day) { return DaysFromCivil(year, month, day); }

std::optional<int> DailyReward::ParseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // std::stoi would also take a sign or leading spaces, so each digit is tested first.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)), d = std::stoi(text.substr(8, 2));
    // The month is tested before DaysInMonth, which indexes its table with it.
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    return DaysFromCivil(y, m, d);
}

std::string DailyReward::FormatDate(int day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Takes out the leap days gathered so far, so that dividing by 365 gives the year of the era,
    // 0 to 399.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    const int y = yoe + era * 400 + (m <= 2);
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
    return out;
}

void DailyReward::SetToday(std::optional<int> day) { todayOverride = day; }

int DailyReward::Today() {
    if (todayOverride) return *todayOverride;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int DailyReward::Coins(int streakDay) {
    return streakDay >= 1 && streakDay <= StreakDays ? Rewards[streakDay - 1] : 0;
}

int DailyReward::Diamonds(int streakDay) { return streakDay == StreakDays ? 1 : 0; }

DailyOffer DailyReward::OfferFor(int lastDay, int streak, int today) {
    DailyOffer offer;
    // A negative `lastDay` skips the second test, so a first reward is due on any day from 0 on.
    if (today < 0 || (lastDay >= 0 && today <= lastDay)) return offer;
    offer.due = true;
    // The day after the last one taken goes on with the streak (day 7 is
    // followed by day 1); any later day starts it again.
    const bool next = lastDay >= 0 && today == lastDay + 1 && streak >= 1 && streak <= StreakDays;
    // After streak day 6 taken on day 100, day 101 gives 6 % 7 + 1 = 7 and day 102 gives 1.
    offer.streakDay = next ? streak % StreakDays + 1 : 1;
    offer.coins = Coins(offer.streakDay);
    offer.diamonds = Diamonds(offer.streakDay);
    return offer;
}

DailyOffer DailyReward::Due() {
    const GameData& game = SLS::Data().Game;
    return OfferFor(game.DailyDay.Value(), game.DailyStreak.Value(), Today());
}

DailyOffer DailyReward::Take() {
    const DailyOffer offer = Due();
    if (!offer.due) return offer;
    GameData& game = SLS::Data().Game;
    Wallet::Add(offer.coins);
    Wallet::AddDiamonds(offer.diamonds);
    // Once this is stored, a second Take on the same day finds nothing due.
    game.DailyDay.SetValue(Today());
    game.DailyStreak.SetValue(offer.streakDay);
    SLS::Save();
    return offer;
}
