#include "engine/core/JsonQuickParse.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

using json = nlohmann::json;

// Bounds the recursion, and with it the stack. The outermost container has depth 1, so 512 nested
// containers are accepted and the 513th is refused.
constexpr int kMaxDepth = 512;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the well-formed UTF-8 sequence at s (the library's own table), 0 if ill-formed.
size_t Utf8Sequence(const unsigned char* s, const unsigned char* e) {
    // The bounds test comes before the read, so a sequence cut off by the end of the text yields 0
    // instead of reading past it.
    auto in = [&](size_t i, unsigned lo, unsigned hi) { return s + i < e && s[i] >= lo && s[i] <= hi; };
    const unsigned c = s[0];
    if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    // The narrowed second-byte ranges carry the rules: after E0 and F0 they shut out overlong
    // forms, after ED the surrogates, and after F4 anything above U+10FFFF. Lead bytes C0, C1 and
    // F5 upwards match no case.
    if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// Most numbers of the content are short decimals ("0.35", "-12.5", "2e-3"):
// with at most 15 significant digits and a power of ten up to 22 both the
// digits and the power are exact doubles, and one multiplication or division
// rounds once, to the nearest double, which is what strtod returns. Anything
// else (more digits, a larger power) is left to the full reader. This is most
// of what start-up pays for numbers where strtod is slow (the web build).
static_assert(FLT_EVAL_METHOD == 0, "the short decimal road needs double arithmetic rounded as double");
// Relies on Number having checked the token's grammar; on its own it would take an empty token as
// 0. For "-12.5" it gathers digits 125 and scale 1, so the power is -1 and 125 / 10 gives 12.5,
// negated at the end.
bool ReadShortDecimal(const char* first, const char* last, double& out) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int significant = 0;  // digits taken after the leading zeros
    int scale = 0;        // digits after the point
    bool point = false;
    for (; p != last && (IsDigit(*p) || (*p == '.' && !point)); ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        if (point) ++scale;
        // Leading zeros use up no significant digit but still count in scale: "0.05" leaves digits
        // 5 and scale 2, hence 5 / 100.
        if (digits == 0 && *p == '0') continue;
        if (++significant > 15) return false;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    int exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool down = p != last && *p == '-';
        if (p != last && (*p == '+' || *p == '-')) ++p;
        if (p == last) return false;
        for (; p != last && IsDigit(*p); ++p) {
            exponent = exponent * 10 + (*p - '0');
            // Stops before the int could overflow on a long exponent; the full reader then
            // decides.
            if (exponent > 1000) return false;
        }
        if (down) exponent = -exponent;
    }
    if (p != last) return false;
    // The written exponent and the digits after the point combine: "1.5e22" is 15 with power 21,
    // which is still in the table.
    const int power = exponent - scale;
    if (power < -22 || power > 22) return false;
    const double m = static_cast<double>(digits);
    // Negative powers divide because 0.1, 0.01 and the like are not exact doubles; multiplying by
    // them would round twice.
    const double v = power >= 0 ? m * kPowers[power] : m / kPowers[-power];
    // Applying the sign last lets "-0.0" keep its negative zero.
    out = negative ? -v : v;
    return true;
}

// The nearest double, as the library's strtod gives it; false when out of range.
bool ReadDouble(const char* first, const char* last, double& out) {
    if (ReadShortDecimal(first, last, out)) return true;
#if defined(__cpp_lib_to_chars)
    // Independent of the locale; the whole token must be consumed, and a value out of range comes
    // back as an error code.
    const auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
#else
    // strtod reads the locale's decimal point; anything but '.' is left to the library.
    const std::lconv* lc = std::localeconv();
    if (!lc || !lc->decimal_point || std::strcmp(lc->decimal_point, ".") != 0) return false;
    // strtod needs a terminating null, which a token in the middle of the text lacks.
    const std::string token(first, last);
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older value would
    // look like a failure.
    errno = 0;
    out = std::strtod(token.c_str(), &stop);
    return errno == 0 && stop == token.c_str() + token.size() && std::isfinite(out);
#endif
}

// Each value method starts with p on the first character of its item and, on success, leaves it
// just past the last. After a failure p stays where it stopped and the whole parse is abandoned.
// The text is borrowed and needs no terminator, since reads are checked against end.
class QuickReader {
public:
    QuickReader(const char* begin, const char* end) : p(begin), end(end) {}

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything but whitespace after the value fails the document, so "1 2" is refused.
        return p == end;
    }

private:
    const char* p;
    const char* end;

    void SkipSpace() {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }

    bool Value(json& out, int depth) {
        if (p == end) return false;
        switch (*p) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            // The comma makes the result true whatever was assigned; it reports success, not the
            // parsed value.
            case 't': return Literal("true", 4) && (out = true, true);
            case 'f': return Literal("false", 5) && (out = false, true);
            case 'n': return Literal("null", 4) && (out = nullptr, true);
            default: return Number(out);
        }
    }

    // What follows the word is not checked here: in "truex" the caller meets the x where a
    // separator or the end must be, and fails.
    bool Literal(const char* word, size_t n) {
        if (static_cast<size_t>(end - p) < n || std::memcmp(p, word, n) != 0) return false;
        p += n;
        return true;
    }

    bool Object(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p;
        out = json::object();
        json::object_t& members = *out.get_ptr<json::object_t*>();
        SkipSpace();
        // Empty objects are settled before the loop, which demands a key on each round; that is
        // how a trailing comma as in {"a":1,} gets refused.
        if (p != end && *p == '}') {
            ++p;
            return true;
        }
        for (;;) {
            if (p == end || *p != '"') return false;
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (p == end || *p != ':') return false;
            ++p;
            SkipSpace();
            // A repeated key keeps its last value, as the library's parser does.
            json& slot = members.try_emplace(std::move(key)).first->second;
            if (!Value(slot, depth)) return false;
            SkipSpace();
            if (p == end) return false;
            if (*p == '}') {
                ++p;
                return true;
            }
            if (*p != ',') return false;
            ++p;
            SkipSpace();
        }
    }

    bool Array(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p;
        out = json::array();
        json::array_t& items = *out.get_ptr<json::array_t*>();
        SkipSpace();
        if (p != end && *p == ']') {
            ++p;
            return true;
        }
        for (;;) {
            // The element is built in place as null and then filled. The reference stays valid
            // meanwhile, because nested values grow only their own containers.
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
            if (p == end) return false;
            if (*p == ']') {
                ++p;
                return true;
            }
            if (*p != ',') return false;
            ++p;
            SkipSpace();
        }
    }

    bool String(std::string& s) {
        ++p;
        for (;;) {
            const char* run = p;
            // Plain ASCII is copied in whole runs; the loop stops at a quote, backslash, control
            // character or non-ASCII byte, each handled below.
            while (p != end && static_cast<unsigned char>(*p) >= 0x20 && static_cast<unsigned char>(*p) < 0x80 &&
                   *p != '"' && *p != '\\')
                ++p;
            s.append(run, p);
            if (p == end) return false;
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++p == end) return false;
                switch (*p) {
                    case '"': s += '"'; break;
                    case '\\': s += '\\'; break;
                    case '/': s += '/'; break;
                    case 'b': s += '\b'; break;
                    case 'f': s += '\f'; break;
                    case 'n': s += '\n'; break;
                    case 'r': s += '\r'; break;
                    case 't': s += '\t'; break;
                    default: return false;  // "\u" and faults: the library's
                }
                ++p;
                continue;
            }
            const size_t n = Utf8Sequence(reinterpret_cast<const unsigned char*>(p), reinterpret_cast<const unsigned char*>(end));
            if (n == 0) return false;
            s.append(p, n);
            p += n;
        }
    }

    bool Number(json& out) {
        const char* start = p;
        const bool negative = *p == '-';
        if (negative) ++p;
        if (p == end) return false;
        const char* digits = p;
        // A leading zero stands alone: "01" ends after the 0, and the caller then refuses the 1.
        if (*p == '0') {
            ++p;
        } else if (*p >= '1' && *p <= '9') {
            while (p != end && IsDigit(*p)) ++p;
        } else {
            return false;
        }
        const size_t wholeDigits = static_cast<size_t>(p - digits);
        bool isFloat = false;
        if (p != end && *p == '.') {
            isFloat = true;
            ++p;
            if (p == end || !IsDigit(*p)) return false;
            while (p != end && IsDigit(*p)) ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            isFloat = true;
            ++p;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (p == end || !IsDigit(*p)) return false;
            while (p != end && IsDigit(*p)) ++p;
        }
        // The spelling picks the type: "1.0" and "1e2" become doubles, "1" an integer.
        if (isFloat) {
            double d = 0;
            if (!ReadDouble(start, p, d)) return false;
            out = d;
            return true;
        }
        // Up to 18 digits fit either kind; longer ones the library turns into
        // floats at its own limits.
        if (wholeDigits > 18) return false;
        // Eighteen nines are below 2^63, so neither this sum nor the negation can overflow.
        std::uint64_t v = 0;
        for (const char* d = digits; d != p; ++d) v = v * 10 + static_cast<std::uint64_t>(*d - '0');
        // Like the library: a minus sign makes a signed integer, none an unsigned one.
        if (negative) out = -static_cast<std::int64_t>(v);
        else out = v;
        return true;
    }
};

}  // namespace

// On false, out may hold a partly built value and must not be used as a result. Empty text also
// returns false.
bool QuickParseJson(std::string_view text, json& out) {
    QuickReader reader(text.data(), text.data() + text.size());
    return reader.Document(out);
}

}  // namespace engine
