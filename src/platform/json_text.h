#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hp {

// Text from outside (a console line, a scene file) that is not acceptable
// JSON. The message is one printable line saying where and what.
struct JsonTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct JsonTextRules {
    // Deeper than any hand-written or generated document; what lies beyond
    // would only exhaust the stack of whatever walks the value.
    int maxDepth = 256;
    bool duplicateKeysAllowed = true;
};

// Parses with the rules; numbers too large for a double, invalid UTF-8 and
// nesting beyond the limit are refused. The message names the place, with
// array elements labelled by their "name" or "type" where they have one
// (/objects/Player/components/Gun/fields/speed).
nlohmann::json parseJsonText(std::string_view text, const JsonTextRules& rules = {});

// Length of the valid UTF-8 sequence at text[i], 0 when it is not one.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i);

// The text with every byte that is not valid UTF-8, and every control
// character, written as \xHH, so it can go into one log line or an answer.
std::string printableText(std::string_view text);

}  // namespace hp
