/*
 * Fills numbered placeholders in one left-to-right pass and turns floats into short text; inserted
 * values are not scanned again, so braces inside them are kept.
 */
#include "game/ui/Quillon/TextFormat.h"

#include <charconv>
#include <cctype>

namespace Quillon::UI {

std::string TextFormat::Format(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size() + 8);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Tested before placeholders, so a doubled brace comes out single and "{{0}}" gives "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            size_t j = i + 1;
            while (j < close && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
            // Only digits may stand between the braces, and at least one: "{}" and "{a}" are
            // copied as plain text.
            if (close != std::string::npos && j == close && close > i + 1) {
                size_t index = std::stoul(format.substr(i + 1, close - i - 1));
                // With one value, "{1}" falls through and is copied character by character.
                if (index < values.size()) {
                    out += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string TextFormat::Float(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace Quillon::UI
