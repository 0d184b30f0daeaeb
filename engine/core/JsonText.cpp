#include "engine/core/JsonText.h"

#include "engine/core/JsonQuickParse.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Builds the document as the library does and keeps a stack of where it is.
class LocatingSax {
public:
    LocatingSax(json& out, JsonTextError& e) : dom(out, true), error(e) {}

    bool null() { return Value() && dom.null(); }
    bool boolean(bool v) { return Value() && dom.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Value() && dom.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value() && dom.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) { return Value() && dom.number_float(v, s); }
    bool string(std::string& v) {
        if (!stack.empty() && !stack.back().isArray) {
            if (stack.back().key == "name" && stack.back().name.empty()) stack.back().name = v;
            if (stack.back().key == "type" && stack.back().type.empty()) stack.back().type = v;
        }
        return Value() && dom.string(v);
    }
    bool binary(json::binary_t& v) { return Value() && dom.binary(v); }
    bool start_object(std::size_t n) {
        Value();
        stack.push_back({});
        return dom.start_object(n);
    }
    bool key(std::string& k) {
        stack.back().key = k;
        return dom.key(k);
    }
    bool end_object() {
        stack.pop_back();
        return dom.end_object();
    }
    bool start_array(std::size_t n) {
        Value();
        JsonPlace p;
        p.isArray = true;
        stack.push_back(p);
        return dom.start_array(n);
    }
    bool end_array() {
        stack.pop_back();
        return dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        error.byte = position;
        error.token = token;
        error.what = ex.what();
        error.numberOverflow = ex.id == 406;
        error.places = stack;
        // An outer array has counted the element that holds the fault already;
        // the innermost one has not counted the faulty token yet.
        for (size_t i = 0; i + 1 < error.places.size(); ++i)
            if (error.places[i].isArray && error.places[i].index > 0) --error.places[i].index;
        return false;
    }

private:
    // Counts array elements as they begin, so the fault's index is known.
    bool Value() {
        if (!stack.empty() && stack.back().isArray) ++stack.back().index;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom;
    JsonTextError& error;
    std::vector<JsonPlace> stack;
};

// The offset of the bracket that opens a level deeper than the limit, or
// npos. One pass, no recursion, strings skipped; faults of any other kind are
// left to the parser.
size_t TooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

bool ParseJsonText(const std::string& text, json& out, JsonTextError& error) {
    error = JsonTextError{};
    // Sound text takes the quick road; the locating parser reads what it leaves
    // (and so names every fault exactly as before).
    {
        json quick;
        if (QuickParseJson(text, quick)) {
            out = std::move(quick);
            return true;
        }
    }
    json doc;
    LocatingSax sax(doc, error);
    bool ok = false;
    // The quick reader gives up beyond the limit; so does this one, before building anything.
    if (const size_t at = TooDeepAt(text); at != std::string::npos) {
        error.byte = at + 1;
        error.tooDeep = true;
        error.what = "the value is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else {
        try {
            ok = json::sax_parse(text, &sax);
        } catch (const json::exception& e) {
            // The builder may still throw.
            error.what = e.what();
            ok = false;
        }
    }
    if (!ok) {
        for (size_t i = 0; i < error.byte && i < text.size(); ++i)
            if (text[i] == '\n') ++error.line;
        if (error.what.empty()) error.what = "the text is not valid JSON";
        return false;
    }
    out = std::move(doc);
    return true;
}

}  // namespace engine
