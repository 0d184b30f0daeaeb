#pragma once
// Composite formats of the widgets' authored texts: "{0} %", "{0}/{1}".
// Placeholders without a value, and "{{" / "}}", are kept as written.
#include <string>
#include <vector>

namespace Quillon::UI {

class TextFormat {
public:
    static std::string Format(const std::string& format, const std::vector<std::string>& values);
    // Shortest text that reads back as the same float ("0.5", "50", "33.33333").
    static std::string Float(float value);
};

}  // namespace Quillon::UI
