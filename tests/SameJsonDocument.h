#pragma once

#include <cmath>
#include <cstddef>

#include <nlohmann/json.hpp>

// Equal and of the same kinds throughout: json's own == takes 5 and 5u (and
// 5.0) for equal, but the codecs tell whole numbers from floats.
inline bool SameJsonDocument(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !SameJsonDocument(*it, *jt)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJsonDocument(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    return a == b;
}
