#pragma once
// A quick reader for the JSON the game ships and stores: it builds the same
// document the library's parser would, at a fraction of its cost (the content
// check reads every scene and template before the first frame).
//
// It only says yes when it is sure. Anything it does not handle itself (a
// fault, a "\u" escape, a number beyond 18 digits or out of range, a byte
// order mark, nesting deeper than 512) makes it give up, and the caller reads
// the text with the library's parser instead, which also names the fault.
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// True with `out` set when `text` is one whole JSON value it could read;
// on false, `out` holds nothing to use.
bool QuickParseJson(std::string_view text, nlohmann::json& out);

}  // namespace engine
