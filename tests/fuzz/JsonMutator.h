#pragma once
// Mutation for the JSON harnesses: half the time libFuzzer's own byte
// mutation, half the time a change to the parsed document that bytes rarely
// reach (a value swapped for an edge case, a member dropped or copied, a
// level of nesting added), written back as text. Text inside a string that
// is itself JSON (the store's "Data") is mutated the same way, one level down.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

using json = nlohmann::json;

inline json EdgeValue(std::mt19937& rng, const std::vector<std::string>& names) {
    static const char* const texts[] = {"1e400", "-1e400", "1e300", "3.5e38", "3000000000", "-3000000000",
                                        "2147483647", "2147483648", "-2147483649", "99999999999", "18446744073709551615",
                                        "-0.0", "0.5", "-1", "0", "1", "true", "false", "null", "\"\"", "[]", "{}",
                                        "[0,0,0]", "[1e39,0,0]", "\"#FF00FF\"", "\"../../etc/passwd\"", "\"/abs\"",
                                        "\"All Toys/Duck\"", "\"TRUE\"", "\"a/b#C\""};
    std::uniform_int_distribution<size_t> pick(0, std::size(texts) + names.size() - 1);
    const size_t i = pick(rng);
    if (i >= std::size(texts)) return names[i - std::size(texts)];
    // The extreme numbers are spliced in as text below; here they stand as strings to find later.
    return json::parse(texts[i], nullptr, false).is_discarded() ? json(std::string("\x01") + texts[i]) : json::parse(texts[i]);
}

// Every node of the document, by pointer, for picking one at random.
inline void Collect(json& j, std::vector<json*>& out) {
    out.push_back(&j);
    if (j.is_object() || j.is_array())
        for (auto& c : j) Collect(c, out);
}

inline std::string Dump(const json& j) {
    // Numbers a double cannot hold only exist as text: swap the markers for them.
    std::string s = j.dump();
    for (size_t at = s.find("\"\\u0001"); at != std::string::npos; at = s.find("\"\\u0001", at)) {
        const size_t end = s.find('"', at + 7);
        if (end == std::string::npos) break;
        s.replace(at, end - at + 1, s.substr(at + 7, end - at - 7));
    }
    return s;
}

inline bool MutateDocument(json& doc, std::mt19937& rng, const std::vector<std::string>& names, int depth = 0) {
    std::vector<json*> nodes;
    Collect(doc, nodes);
    json& n = *nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)];
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0: n = EdgeValue(rng, names); return true;
        case 1:  // drop a member or an element
            if (n.is_object() && !n.empty()) { n.erase(n.begin()); return true; }
            if (n.is_array() && !n.empty()) { n.erase(n.begin() + std::uniform_int_distribution<size_t>(0, n.size() - 1)(rng)); return true; }
            return false;
        case 2:  // copy one
            if (n.is_array() && !n.empty() && n.size() < 64) { n.push_back(n[0]); return true; }
            if (n.is_object() && !names.empty()) {
                n[names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(rng)]] = EdgeValue(rng, names);
                return true;
            }
            return false;
        case 3: { json wrapped = json::array({n}); n = wrapped; return true; }
        case 4:  // the text inside a string that is itself a document
            if (n.is_string() && depth == 0) {
                json inner = json::parse(n.get<std::string>(), nullptr, false);
                if (inner.is_discarded() || !MutateDocument(inner, rng, names, 1)) return false;
                n = Dump(inner);
                return true;
            }
            return false;
        default:
            if (n.is_object() && !n.empty()) {  // a member under another name
                auto it = n.begin();
                json v = *it;
                std::string key = it.key();
                n.erase(it);
                key = names.empty() ? key + "x" : names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(rng)];
                n[key] = v;
                return true;
            }
            return false;
    }
}

inline size_t Mutate(uint8_t* data, size_t size, size_t maxSize, unsigned seed, const std::vector<std::string>& names) {
    std::mt19937 rng(seed);
    if (rng() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    json doc = json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (doc.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
    for (int tries = 0; tries < 4; ++tries)
        if (MutateDocument(doc, rng, names)) break;
    const std::string out = Dump(doc);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace fuzz
