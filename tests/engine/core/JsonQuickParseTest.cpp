#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SameJsonDocument.h"
#include "TestHarness.h"
#include "engine/core/JsonQuickParse.h"
#include "engine/core/JsonText.h"

using nlohmann::json;

namespace {

// What the library's parser makes of the text (discarded when it refuses it).
json LibraryParse(const std::string& text) {
    // Both a syntax fault and a number out of range, such as 1e400, arrive as json::exception.
    // Turning them into a discarded value lets the callers ask is_discarded() instead of handling
    // exceptions themselves.
    try {
        return json::parse(text, nullptr, true);
    } catch (const json::exception&) {
        return json(json::value_t::discarded);
    }
}

// The text is a std::string rather than a C string so that a case can carry a NUL inside it.
struct QuickCase {
    const char* what;
    std::string text;
};

class QuickReads : public ::testing::TestWithParam<QuickCase> {};

// Text the game writes and ships takes the quick road, to the same document.
TEST_P(QuickReads, TheLibrarysDocument) {
    const std::string& text = GetParam().text;
    json quick;
    // An assertion, not an expectation: after a refusal there is no document worth comparing.
    ASSERT_TRUE(engine::QuickParseJson(text, quick)) << text;
    const json library = LibraryParse(text);
    ASSERT_FALSE(library.is_discarded()) << text;
    EXPECT_TRUE(SameJsonDocument(quick, library)) << quick.dump() << " against " << library.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuickReads,
    ::testing::Values(
        QuickCase{"scene", R"( {"objects": [ {"name": "Crane", "position": [0, -1.5, 2e-3], "active": false,
                               "components": [], "children": [ {} ]} ] } )"},
        QuickCase{"number kinds", "[0, 7, -7, -0, 0.5, -0.0, 1E2, 1e+2, 2.5e-3, 123456789012345678, -123456789012345678]"},
        QuickCase{"nearest double", "[0.1, 0.30000000000000004, 1.7976931348623157e308, 4.9e-324, 0.15625, 3.14159265358979323846]"},
        // Either side of the short-decimal road: 15 significant digits and a
        // power of ten within 22 of one, and just past each.
        QuickCase{"short decimals", "[0.35, -12.5, 2e-3, -0.0, 0.05, 100, 1.5e1, 123456789012345e7, 1234567890123456e7,"
                                    " 999999999999999e-22, 999999999999999e-23, 1e22, 1e23, 0.0000000000000000000001,"
                                    " 4.35E+21, 7e-22, 1.000000000000000000, 0.1e-21, 9007199254740993e-3, 33.33333333333333]"},
        QuickCase{"escapes", R"(["a\"b", "c\\d", "e\/f", "\b\f\n\r\t"])"},
        QuickCase{"utf-8", "{\"text\": \"Провайдер не выбран \xE2\x82\xAC \xF0\x9F\x8E\xAE \xEF\xBF\xBD \xED\x9F\xBF\xF4\x8F\xBF\xBF\"}"},
        QuickCase{"repeated key keeps the last", R"({"a": 1, "b": [1], "a": {"x": 2}})"},
        QuickCase{"scalars alone", "  \n\t\r true "}, QuickCase{"null", "null"}, QuickCase{"string alone", "\"\""},
        QuickCase{"empty containers", "[{}, [], [[]], {\"\": {}}]"}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

class QuickLeaves : public ::testing::TestWithParam<QuickCase> {};

// Faults, and what the quick reader leaves to the library, are never read
// quickly; the locating parser still reads the sound ones to the same document.
TEST_P(QuickLeaves, ToTheLibrary) {
    const std::string& text = GetParam().text;
    json quick;
    EXPECT_FALSE(engine::QuickParseJson(text, quick)) << text;
    json located;
    engine::JsonTextError error;
    const json library = LibraryParse(text);
    const bool read = engine::ParseJsonText(text, located, error);
    // The table does not mark which texts are sound; the library decides, and the locating parser
    // must come to the same verdict.
    EXPECT_EQ(read, !library.is_discarded()) << text << ": " << error.what;
    if (read) {
        EXPECT_TRUE(SameJsonDocument(located, library)) << located.dump();
    } else {
        EXPECT_FALSE(error.what.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuickLeaves,
    ::testing::Values(
        QuickCase{"empty", ""}, QuickCase{"blank", "  \n"}, QuickCase{"trailing comma", "[1, 2,]"},
        QuickCase{"trailing member comma", "{\"a\": 1,}"}, QuickCase{"two values", "{} {}"},
        QuickCase{"missing colon", "{\"a\" 1}"}, QuickCase{"unclosed", "{\"a\": [1, 2"},
        QuickCase{"unclosed string", "[\"abc"}, QuickCase{"bare word", "[nul]"}, QuickCase{"word runs on", "truex"},
        QuickCase{"leading zero", "[01]"}, QuickCase{"lone minus", "[-]"}, QuickCase{"bare point", "[1.]"},
        QuickCase{"no whole part", "[.5]"}, QuickCase{"empty exponent", "[1e]"}, QuickCase{"plus sign", "[+1]"},
        QuickCase{"control character", "[\"a\tb\"]"}, QuickCase{"unknown escape", R"(["\x"])"},
        QuickCase{"overlong utf-8", "[\"\xC0\xAF\"]"}, QuickCase{"surrogate as utf-8", "[\"\xED\xA0\x80\"]"},
        QuickCase{"beyond U+10FFFF", "[\"\xF4\x90\x80\x80\"]"}, QuickCase{"cut sequence", "[\"\xE2\x82\"]"},
        QuickCase{"stray continuation", "[\"\x80\"]"}, QuickCase{"NUL", std::string("[1]\0", 4)},
        QuickCase{"number too large", "[1e400]"}, QuickCase{"negative too large", "[-1e400]"},
        QuickCase{"underflow", "[1e-400]"},
        // Sound, but the library's to read:
        QuickCase{"unicode escape", R"(["\u00e9\ud83c\udfae"])"}, QuickCase{"lone surrogate escape", R"(["\ud800"])"},
        QuickCase{"nineteen digits", "[1234567890123456789, -1234567890123456789]"},
        QuickCase{"beyond 64 bits", "[18446744073709551616, -9223372036854775809]"},
        QuickCase{"byte order mark", "\xEF\xBB\xBF{}"}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Nesting is read down to the limit and refused beyond it, however deep,
// with the place of the first bracket too many; brackets in strings do not count.
TEST(ParseJsonText, RefusesNestingBeyondTheLimit) {
    const auto nested = [](int depth, const std::string& inner = "") {
        return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
    };
    const std::string atLimit = nested(engine::kMaxJsonDepth - 1, "{\"a\":1}");
    json doc;
    engine::JsonTextError error;
    EXPECT_TRUE(engine::ParseJsonText(atLimit, doc, error)) << error.what;
    EXPECT_TRUE(engine::ParseJsonText("[\"" + std::string(2000, '[') + "\", \"]]]\\\"\"]", doc, error)) << error.what;
    // The slow road (a unicode escape sends the text there) has the same limit.
    EXPECT_TRUE(engine::ParseJsonText(nested(engine::kMaxJsonDepth, "\"\\u00e9\""), doc, error)) << error.what;
    for (const std::string& text : {nested(engine::kMaxJsonDepth + 1), "\n" + nested(100000), nested(600, "\"\\u00e9\"")}) {
        EXPECT_FALSE(engine::ParseJsonText(text, doc, error)) << text.size();
        EXPECT_TRUE(error.tooDeep) << text.size();
        EXPECT_NE(error.what.find("nested deeper than 512 levels"), std::string::npos) << error.what;
        EXPECT_EQ(text[error.byte - 1], '[');
    }
    EXPECT_EQ(error.byte, 513u);
    (void)engine::ParseJsonText("\n" + nested(100000), doc, error);
    EXPECT_EQ(error.line, 2u);
}

// Every shipped content file takes the quick road and reads as the library reads it.
TEST(QuickParseJson, ReadsEveryShippedFileAsTheLibrary) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testing_support::ShippedAssets())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode hands the parsers the bytes as stored, without line-end translation on
        // Windows.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        json quick;
        ASSERT_TRUE(engine::QuickParseJson(ss.str(), quick)) << entry.path();
        EXPECT_TRUE(SameJsonDocument(quick, json::parse(ss.str()))) << entry.path();
        ++files;
    }
    // Without this, an empty assets folder would pass with nothing compared.
    EXPECT_GT(files, 5);
}

}  // namespace
