/*
 * Converts the save document to JSON text and back. Write wraps each stored value in a small
 * object and dumps the three groups in a fixed order. Read parses the text, then a Reader finds
 * each group and member by name, converts and range-checks the value in a temporary, and only then
 * puts it into the document. A bad member costs only itself: it adds a line to the problem list
 * and the rest is still read. The names in Write and Read are matched by hand, so a member added
 * to one must be added to the other or it is lost at the next load.
 */
#include "game/core/SaveDocumentJson.h"

#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/DailyReward.h"
#include "engine/core/JsonText.h"
#include "game/core/LevelRewards.h"
#include "game/core/Wallet.h"

namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

// A value of 25 becomes {"Value":25}. Reader::Value unwraps the same "Value" member, so the name
// must stay equal in both places.
template <class T>
ojson Stored(const StoredValue<T>& v) {
    ojson o = ojson::object();
    o["Value"] = v.Value();
    return o;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative arguments, and a plain char holding a byte above 127
    // may be negative, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The exact member first; otherwise the first one that differs only in case.
const json* Member(const json& obj, const std::string& name) {
    auto it = obj.find(name);
    if (it != obj.end()) return &*it;
    // nlohmann::json keeps its members sorted by key, so "first" means first in byte order: asked
    // for "Coins" with both "coins" and "COINS" present, this takes "COINS". The pointer returned
    // refers into `obj` and is valid only as long as that is.
    for (auto m = obj.begin(); m != obj.end(); ++m)
        if (EqualsIgnoringCase(m.key(), name)) return &*m;
    return nullptr;
}

// Moves single members from parsed JSON into stored values. It holds the caller's problem list by
// reference, so it must not outlive that list.
class Reader {
public:
    std::vector<std::string>& problems;

    // The object at `name`, or null when missing (fine) or of the wrong type (noted).
    const json* Group(const json& parent, const std::string& name, const std::string& path) {
        const json* g = Member(parent, name);
        if (!g) return nullptr;
        // A JSON null lands here too: it is present but no object, so it is noted, unlike a
        // missing member.
        if (!g->is_object()) {
            problems.push_back(path + " is " + g->type_name() + ", expected an object");
            return nullptr;
        }
        return g;
    }

    // For members without bounds of their own: the full int range lets through whatever Convert
    // accepts.
    template <class T>
    void Value(const json& parent, const std::string& name, const std::string& path, StoredValue<T>& out) {
        Value(parent, name, path, out, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }

    // With every whole number (a list's entries too) kept within [low, high]:
    // one outside keeps the member's fresh value, as a wrong type does.
    template <class T>
    void Value(const json& parent, const std::string& name, const std::string& path, StoredValue<T>& out, int low,
               int high) {
        const json* holder = Group(parent, name, path);
        if (!holder) return;
        const json* v = Member(*holder, "Value");
        // A holder without "Value" is passed over silently, just as a missing member is.
        if (!v) return;
        // Conversion goes into a temporary because a list may fail halfway: [1, 2, "x"] has
        // already stored 1 and 2 when the text is met, and none of that may reach `out`.
        T parsed{};
        if (!Convert(*v, parsed)) {
            problems.push_back(path + ".Value is " + v->dump() + ", expected " + Expected(parsed));
            return;
        }
        // With bounds 0 to 2147483647, a stored -5 converts but stops here, and the note ends in
        // "is -5, outside 0 to 2147483647".
        if (!InRange(parsed, low, high)) {
            problems.push_back(path + ".Value is " + v->dump() + ", outside " + std::to_string(low) + " to " +
                               std::to_string(high));
            return;
        }
        Assign(out, std::move(parsed));
    }

private:
    static bool Convert(const json& v, int& out) {
        // True for signed and unsigned whole numbers, but not for 3.0, which the parser holds as a
        // floating-point number.
        if (!v.is_number_integer()) return false;
        const long long n = v.get<long long>();
        // Large unsigned numbers need their own test, because reading them as long long wraps:
        // 18446744073709551615 turns into -1, which would pass the range check below.
        if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return false;
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    static bool Convert(const json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    static bool Convert(const json& v, std::vector<int>& out) {
        if (!v.is_array()) return false;
        out.clear();
        for (auto& item : v) {
            int n;
            // One bad entry refuses the whole list; dropping just that entry would shift the ones
            // after it.
            if (!Convert(item, n)) return false;
            out.push_back(n);
        }
        return true;
    }
    static bool Convert(const json& v, std::vector<std::string>& out) {
        if (!v.is_array()) return false;
        out.clear();
        for (auto& item : v) {
            if (!item.is_string()) return false;
            out.push_back(item.get<std::string>());
        }
        return true;
    }
    static bool InRange(int n, int low, int high) { return n >= low && n <= high; }
    // Bounds mean nothing for a bool or a list of texts; these overloads exist so that the one
    // Value template compiles for every type.
    static bool InRange(bool, int, int) { return true; }
    static bool InRange(const std::vector<int>& list, int low, int high) {
        for (int n : list)
            if (!InRange(n, low, high)) return false;
        return true;
    }
    static bool InRange(const std::vector<std::string>&, int, int) { return true; }
    // The argument only selects the overload by its type. Its value is not used, so a half-filled
    // list can be passed.
    static const char* Expected(int) { return "a whole number"; }
    static const char* Expected(const std::vector<std::string>&) { return "a list of texts"; }
    static const char* Expected(bool) { return "true or false"; }
    static const char* Expected(const std::vector<int>&) { return "a list of whole numbers"; }

    // A document being read belongs to no one yet: its values are filled in
    // place, asking for no save and telling no listener (a list keeps the
    // document's own list object).
    template <class T>
    static void Assign(StoredValue<T>& out, T parsed) {
        out.InPlace() = std::move(parsed);
    }
};

}  // namespace

std::string SaveDocumentJson::Write(const SaveLoadData& d) {
    // ordered_json keeps insertion order, so the order of these lines is the order in the text.
    // Read looks members up by name and does not depend on it.
    ojson game = ojson::object();
    game["Level"] = Stored(d.Game.Level);
    game["Coins"] = Stored(d.Game.Coins);
    game["Diamonds"] = Stored(d.Game.Diamonds);
    game["TutorialShown"] = Stored(d.Game.TutorialShown);
    game["Stars"] = Stored(d.Game.Stars);
    game["WonLevel"] = Stored(d.Game.WonLevel);
    game["FreeCoinsWait"] = Stored(d.Game.FreeCoinsWait);
    game["DailyDay"] = Stored(d.Game.DailyDay);
    game["DailyStreak"] = Stored(d.Game.DailyStreak);
    game["Album"] = Stored(d.Game.Album);
    game["AlbumSetsPaid"] = Stored(d.Game.AlbumSetsPaid);
    game["GoldenClaw"] = Stored(d.Game.GoldenClaw);
    ojson settings = ojson::object();
    settings["SoundEnabled"] = Stored(d.Settings.SoundEnabled);
    settings["VibrationEnabled"] = Stored(d.Settings.VibrationEnabled);
    ojson tutorial = ojson::object();
    tutorial["Passed"] = Stored(d.TutorialData.Passed);
    ojson root = ojson::object();
    root["Game"] = std::move(game);
    root["Settings"] = std::move(settings);
    root["TutorialData"] = std::move(tutorial);
    return root.dump();
}

SaveDocumentJson::ReadResult SaveDocumentJson::Read(const std::string& text, SaveLoadData& d,
                                                    std::vector<std::string>& problems) {
    json root;
    if (engine::JsonTextError e; !engine::ParseJsonText(text, root, e)) {
        problems.push_back(e.tooDeep ? "the text is nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels"
                                     : std::string("the text is not valid JSON"));
        // Nothing has been put into `d` at either Unreadable return, so the caller's document is
        // still as it was passed in.
        return ReadResult::Unreadable;
    }
    if (!root.is_object()) {
        problems.push_back(std::string("the document is ") + root.type_name() + ", expected an object");
        return ReadResult::Unreadable;
    }
    // The caller's list may already hold entries, so the result is judged by its growth, not by
    // whether it is empty.
    const size_t before = problems.size();
    Reader r{problems};
    // A missing group skips its members without a note, so the text {} gives Read with every value
    // left fresh.
    if (const json* g = r.Group(root, "Game", "Game")) {
        r.Value(*g, "Level", "Game.Level", d.Game.Level);
        // A negative purse, a star count beyond three or a wait longer than
        // the offer's own is no state the game writes: it keeps its fresh value.
        r.Value(*g, "Coins", "Game.Coins", d.Game.Coins, 0, std::numeric_limits<int>::max());
        r.Value(*g, "Diamonds", "Game.Diamonds", d.Game.Diamonds, 0, std::numeric_limits<int>::max());
        r.Value(*g, "TutorialShown", "Game.TutorialShown", d.Game.TutorialShown);
        r.Value(*g, "Stars", "Game.Stars", d.Game.Stars, 0, LevelRewards::MaxStars);
        // -1 is a legal stored value here and for DailyDay; the other bounded members start at 0.
        r.Value(*g, "WonLevel", "Game.WonLevel", d.Game.WonLevel, -1, std::numeric_limits<int>::max());
        // Both bounds are themselves accepted: 3600 is read, 3601 is noted and dropped.
        r.Value(*g, "FreeCoinsWait", "Game.FreeCoinsWait", d.Game.FreeCoinsWait, 0, Wallet::FreeCoinsEverySeconds);
        r.Value(*g, "DailyDay", "Game.DailyDay", d.Game.DailyDay, -1, DailyReward::LastDay);
        r.Value(*g, "DailyStreak", "Game.DailyStreak", d.Game.DailyStreak, 0, DailyReward::StreakDays);
        r.Value(*g, "Album", "Game.Album", d.Game.Album);
        r.Value(*g, "AlbumSetsPaid", "Game.AlbumSetsPaid", d.Game.AlbumSetsPaid);
        r.Value(*g, "GoldenClaw", "Game.GoldenClaw", d.Game.GoldenClaw, 0, 1);
    }
    if (const json* s = r.Group(root, "Settings", "Settings")) {
        r.Value(*s, "SoundEnabled", "Settings.SoundEnabled", d.Settings.SoundEnabled);
        r.Value(*s, "VibrationEnabled", "Settings.VibrationEnabled", d.Settings.VibrationEnabled);
    }
    if (const json* t = r.Group(root, "TutorialData", "TutorialData"))
        r.Value(*t, "Passed", "TutorialData.Passed", d.TutorialData.Passed);
    // Each refused group or value added one line, so an unchanged size means that everything
    // present was taken.
    return problems.size() == before ? ReadResult::Read : ReadResult::Partly;
}
