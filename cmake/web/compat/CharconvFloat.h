// Included first in every web translation unit: libc++ 13 has the integer
// forms of std::to_chars / std::from_chars but not the floating-point ones.
// These give the same results as the standard forms for what the game uses:
// to_chars writes the shortest text that reads back to the same value, fixed
// or scientific, whichever is shorter (fixed on a tie); from_chars reads
// decimal text in the "C" locale, with no leading space or plus sign.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace claw_charconv {

template <class T>
inline std::to_chars_result ToChars(char* first, char* last, T value, int maxDigits) {
    char buf[64];
    if (std::isnan(value)) {
        std::snprintf(buf, sizeof buf, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        std::snprintf(buf, sizeof buf, "%s", value < 0 ? "-inf" : "inf");
    } else if (value == 0) {
        std::snprintf(buf, sizeof buf, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        // The fewest significant digits that read back to the same value.
        char sci[48];
        int digits = 1;
        for (; digits <= maxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
            T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(sci, nullptr))
                                                : static_cast<T>(std::strtod(sci, nullptr));
            if (back == value) break;
        }
        // Split "-d.ddde+XX" into sign, digits and exponent.
        std::string s = sci;
        bool negative = s[0] == '-';
        if (negative) s.erase(0, 1);
        size_t e = s.find('e');
        int exponent = std::atoi(s.c_str() + e + 1);
        std::string mant = s.substr(0, e);
        std::string ds;
        for (char c : mant)
            if (c != '.') ds += c;
        while (ds.size() > 1 && ds.back() == '0') ds.pop_back();
        // Scientific: d[.ddd]e±XX with at least two exponent digits.
        std::string scientific = ds.substr(0, 1);
        if (ds.size() > 1) scientific += "." + ds.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        scientific += ex;
        // Fixed: the digits with the point moved by the exponent.
        std::string fixed;
        int n = static_cast<int>(ds.size());
        if (exponent < 0) {
            fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + ds;
        } else if (exponent + 1 >= n) {
            fixed = ds + std::string(static_cast<size_t>(exponent + 1 - n), '0');
        } else {
            fixed = ds.substr(0, static_cast<size_t>(exponent + 1)) + "." + ds.substr(static_cast<size_t>(exponent + 1));
        }
        const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
        std::snprintf(buf, sizeof buf, "%s%s", negative ? "-" : "", best.c_str());
    }
    size_t len = std::strlen(buf);
    if (static_cast<size_t>(last - first) < len) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, len);
    return {first + len, std::errc()};
}

template <class T>
inline std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    // No leading space, no plus sign, no hexadecimal: as the standard form.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const char* p = text.c_str();
    const char* digits = p + (*p == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) text.resize(static_cast<size_t>(digits - p) + 1);
    p = text.c_str();
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(p, &end);
    if (end == p) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - p);
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    if (sizeof(T) == sizeof(float)) {
        errno = 0;
        float f = std::strtof(p, nullptr);
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        value = static_cast<T>(f);
    } else {
        value = static_cast<T>(d);
    }
    return {stop, std::errc()};
}

}  // namespace claw_charconv

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) { return claw_charconv::ToChars(first, last, value, 9); }
inline to_chars_result to_chars(char* first, char* last, double value) { return claw_charconv::ToChars(first, last, value, 17); }
inline from_chars_result from_chars(const char* first, const char* last, float& value) { return claw_charconv::FromChars(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, double& value) { return claw_charconv::FromChars(first, last, value); }
}  // namespace std
#endif
