// The web build's fonts keep only the characters of cmake/web/FontGlyphs.txt.
// Every text the game can draw must be made of those: the texts are read from
// where they live (every string of the content files, every string literal of
// the code), so a new text with another character fails here. Where the cut
// fonts have been made (the web build), they must draw exactly as the shipped ones.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_truetype.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/render/TextCache.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Code points of UTF-8 text; a broken sequence reads as -1.
std::vector<int> CodePoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(-1);
            ++i;
            continue;
        }
        int cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// The kept set; a line that is neither blank, a comment nor a code point or
// range is a failure of its own.
std::set<int> KeptCharacters() {
    const fs::path file = testing_support::SourceDir() / "cmake/web/FontGlyphs.txt";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::set<int> kept;
    const std::regex entry(R"(U\+([0-9A-Fa-f]{4,6})(?:-([0-9A-Fa-f]{4,6}))?)");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        line = line.substr(0, line.find('#'));
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty()) continue;
        std::smatch m;
        if (!std::regex_match(line, m, entry)) {
            ADD_FAILURE() << file << ":" << n << ": not a code point or range: " << line;
            continue;
        }
        const int lo = std::stoi(m[1], nullptr, 16), hi = m[2].matched ? std::stoi(m[2], nullptr, 16) : lo;
        for (int cp = lo; cp <= hi; ++cp) kept.insert(cp);
    }
    return kept;
}

struct FoundText {
    std::string where;  // file and place
    std::string text;
};

void StringsOf(const nlohmann::json& j, const std::string& where, std::vector<FoundText>& out) {
    if (j.is_string()) out.push_back({where, j.get<std::string>()});
    else if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) StringsOf(*it, where + "/" + it.key(), out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) StringsOf(j[i], where + "/" + std::to_string(i), out);
}

// Every string value of every content file (scenes, templates, the level
// table, toys): labels, formats, hints, names.
std::vector<FoundText> ContentTexts() {
    std::vector<FoundText> out;
    for (const auto& e : fs::recursive_directory_iterator(testing_support::ShippedAssets())) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const std::string name = fs::relative(e.path(), testing_support::SourceDir()).string();
        const auto doc = nlohmann::json::parse(ReadFile(e.path()), nullptr, false);
        if (doc.is_discarded()) {
            ADD_FAILURE() << name << ": not JSON";
            continue;
        }
        StringsOf(doc, name + ":", out);
    }
    return out;
}

// Every string literal of the code outside comments, but for those on a
// line that logs (the log is read in the terminal and the log file, never
// drawn with these fonts).
void LiteralsOf(const std::string& src, const std::string& file, std::vector<FoundText>& out) {
    int line = 1;
    auto lineText = [&](size_t at) {
        const size_t s = src.rfind('\n', at);
        const size_t b = s == std::string::npos ? 0 : s + 1;
        return src.substr(b, src.find('\n', at) - b);
    };
    for (size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            i = src.find('\n', i) - 1;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            const size_t end = src.find("*/", i + 2);
            for (size_t k = i; k < end; ++k) line += src[k] == '\n';
            i = end + 1;
        } else if (c == '\'') {
            // Between digits a digit separator; anywhere else a character literal.
            const bool separator = i > 0 && i + 1 < src.size() && std::isxdigit(static_cast<unsigned char>(src[i - 1])) &&
                                   std::isxdigit(static_cast<unsigned char>(src[i + 1]));
            if (!separator && i + 1 < src.size()) i = src.find('\'', i + (src[i + 1] == '\\' ? 3 : 2));
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            const size_t open = src.find('(', i);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const size_t end = src.find(close, open);
            const std::string text = src.substr(open + 1, end - open - 1);
            out.push_back({file + ":" + std::to_string(line), text});
            for (char k : text) line += k == '\n';
            i = end + close.size() - 1;
        } else if (c == '"') {
            std::string text;
            size_t k = i + 1;
            for (; k < src.size() && src[k] != '"'; ++k) {
                if (src[k] == '\\') ++k;
                text += src[k];
            }
            if (lineText(i).find("Log::") == std::string::npos) out.push_back({file + ":" + std::to_string(line), text});
            i = k;
        }
    }
}

std::vector<FoundText> CodeTexts() {
    std::vector<FoundText> out;
    for (const char* dir : {"app", "engine", "game"})
        for (const auto& e : fs::recursive_directory_iterator(testing_support::SourceDir() / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            LiteralsOf(ReadFile(e.path()), fs::relative(e.path(), testing_support::SourceDir()).string(), out);
        }
    return out;
}

struct Font {
    std::string data;
    stbtt_fontinfo info{};
};

bool Open(const fs::path& file, Font& f) {
    f.data = ReadFile(file);
    const auto* bytes = reinterpret_cast<const unsigned char*>(f.data.data());
    return !f.data.empty() && stbtt_InitFont(&f.info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0));
}

std::vector<std::string> FontNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(testing_support::ShippedAssets() / "Fonts"))
        if (e.path().extension() == ".ttf") names.push_back(e.path().stem().string());
    return names;
}

// Where the web build laid out the site's assets, when this is its test program.
fs::path CutAssets() {
    const char* dir = std::getenv("CLAW_TEST_BINARY_DIR");
    return dir ? fs::path(dir) / ".." / "site-assets" : fs::path();
}

}  // namespace

TEST(FontGlyphsTest, TheKeptSetHoldsPrintableAsciiAndEveryShippedFontDrawsAllOfIt) {
    const std::set<int> kept = KeptCharacters();
    for (int cp = 0x20; cp <= 0x7E; ++cp) EXPECT_TRUE(kept.count(cp)) << "U+" << std::hex << cp;
    ASSERT_FALSE(FontNames().empty());
    for (const std::string& name : FontNames()) {
        Font f;
        ASSERT_TRUE(Open(testing_support::ShippedAssets() / "Fonts" / (name + ".ttf"), f)) << name;
        for (int cp : kept) EXPECT_NE(stbtt_FindGlyphIndex(&f.info, cp), 0) << name << " has no U+" << std::hex << cp;
    }
}

TEST(FontGlyphsTest, EveryTextOfTheContentAndTheCodeUsesOnlyKeptCharacters) {
    const std::set<int> kept = KeptCharacters();
    std::vector<FoundText> texts = ContentTexts();
    const size_t content = texts.size();
    for (FoundText& t : CodeTexts()) texts.push_back(std::move(t));
    // The reader finds what it should: the HUD's labels and the claw machine's arrows.
    auto found = [&](const std::string& s) {
        for (const FoundText& t : texts)
            if (t.text == s) return true;
        return false;
    };
    EXPECT_GT(content, 100u);
    EXPECT_TRUE(found("Toys: ")) << "a literal of the code";
    EXPECT_TRUE(found("\xE2\x97\x80")) << "a label of a scene (U+25C0)";
    for (const FoundText& t : texts)
        for (int cp : CodePoints(t.text))
            if (cp >= 0x20 && !kept.count(cp))
                ADD_FAILURE() << t.where << ": \"" << t.text << "\" has U+" << std::hex << cp
                              << ", which the web build's fonts leave out (cmake/web/FontGlyphs.txt)";
}

// The reader of literals itself: comments, logging lines and character
// literals are passed over; strings with escapes and raw strings are read whole.
TEST(FontGlyphsTest, TheLiteralReaderFindsTheDrawnStringsOfACodeFixture) {
    const std::string code =
        "// \"not drawn\" in a comment\n"
        "label.text = \"Moves: \" + std::to_string(n); /* \"nor\n this\" */\n"
        "Log::Warning(\"\xD0\x9F log only\");\n"
        "char q = '\"'; int big = 1'000'000;\n"
        "hint = \"say \\\"hi\\\"\"; shader = R\"x(a \"quoted\" (b))x\";\n";
    std::vector<FoundText> out;
    LiteralsOf(code, "fixture.cpp", out);
    std::vector<std::string> texts;
    for (const FoundText& t : out) texts.push_back(t.where + " " + t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"fixture.cpp:2 Moves: ", "fixture.cpp:6 say \"hi\"",
                                               "fixture.cpp:6 a \"quoted\" (b)"}));
}

TEST(FontGlyphsTest, TheCutFontsDrawEveryKeptCharacterAndEveryTextAsTheShippedOnes) {
    const fs::path cut = CutAssets();
    if (cut.empty() || !fs::exists(cut / "Fonts")) GTEST_SKIP() << "the cut fonts are made by the web build";
    const std::set<int> kept = KeptCharacters();
    std::vector<FoundText> texts = ContentTexts();
    for (FoundText& t : CodeTexts()) texts.push_back(std::move(t));
    for (const std::string& name : FontNames()) {
        SCOPED_TRACE(name);
        Font full, small;
        ASSERT_TRUE(Open(testing_support::ShippedAssets() / "Fonts" / (name + ".ttf"), full));
        ASSERT_TRUE(Open(cut / "Fonts" / (name + ".ttf"), small));
        EXPECT_LT(small.data.size() * 10, full.data.size());
        int a0 = 0, d0 = 0, g0 = 0, a1 = 0, d1 = 0, g1 = 0;
        stbtt_GetFontVMetrics(&full.info, &a0, &d0, &g0);
        stbtt_GetFontVMetrics(&small.info, &a1, &d1, &g1);
        EXPECT_EQ(std::vector<int>({a0, d0, g0}), std::vector<int>({a1, d1, g1}));
        for (int cp : kept) {
            int adv0 = 0, lsb0 = 0, adv1 = 0, lsb1 = 0;
            stbtt_GetCodepointHMetrics(&full.info, cp, &adv0, &lsb0);
            stbtt_GetCodepointHMetrics(&small.info, cp, &adv1, &lsb1);
            EXPECT_EQ(adv0, adv1) << "U+" << std::hex << cp;
            EXPECT_EQ(lsb0, lsb1) << "U+" << std::hex << cp;
            for (int next : kept)
                if (stbtt_GetCodepointKernAdvance(&full.info, cp, next) != stbtt_GetCodepointKernAdvance(&small.info, cp, next))
                    ADD_FAILURE() << "kerning of U+" << std::hex << cp << " before U+" << next;
        }
        // Each text as the game rasterises it, once from either folder of fonts.
        engine::EngineSettings settings;
        settings.assetsDir = testing_support::ShippedAssets().string();
        engine::Engine e(settings);
        engine::render::TextCache shipped, cutDown;
        (void)shipped.Rasterize({"A", name});
        e.MutableSettings().assetsDir = cut.string();
        (void)cutDown.Rasterize({"A", name});
        std::set<std::string> seen;
        size_t drawn = 0;
        for (const FoundText& t : texts) {
            if (t.text.empty() || t.text.size() > 200 || !seen.insert(t.text).second) continue;
            const engine::render::TextRequest r{t.text, name, 24, 1};
            const auto a = shipped.Rasterize(r), b = cutDown.Rasterize(r);
            drawn += a.width > 0;
            if (a.width != b.width || a.height != b.height || a.alpha != b.alpha)
                ADD_FAILURE() << t.where << ": \"" << t.text << "\" is drawn otherwise with the cut font";
        }
        EXPECT_GT(drawn, 100u);
    }
}
