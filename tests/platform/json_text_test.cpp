/*
 * Checks parseJsonText against nlohmann's own parser on good text, and its error messages on bad
 * text. The rules passed along decide whether repeated keys and deep nesting are refused.
 */
#include <gtest/gtest.h>

#include "platform/json_text.h"

namespace hp {
namespace {

JsonTextRules strict() {
    JsonTextRules rules;
    rules.duplicateKeysAllowed = false;
    return rules;
}

// Colons, brackets and quotes inside strings are text, not structure.
TEST(JsonText, GoodTextParsesAsJsonDoes) {
    // A key may return in another object or at another depth; only a repeat within one object is a
    // duplicate.
    const std::string texts[] = {
        R"({"a": "x:y", "b": ["{", "[", "\":"], "c": {"d": "\\", "e": 1}})",
        R"([{"name": "a"}, {"name": "a"}])",
        R"({"k": {"k": {"k": 2}}})",
    };
    for (const std::string& text : texts) EXPECT_EQ(parseJsonText(text, strict()), nlohmann::json::parse(text)) << text;
}

TEST(JsonText, FaultsAreNamedWhereTheyAre) {
    struct Case {
        std::string text;
        JsonTextRules rules;
        std::string message;
    };
    JsonTextRules shallow;
    shallow.maxDepth = 2;
    // The path names a list element by its "name" where it has one, so "Gun" stands in place of
    // index 0. Three nested arrays exceed a depth of 2.
    const Case cases[] = {
        {R"({"objects": [{"name": "Gun", "fields": {"speed": 1, "speed": 2}}]})", strict(),
         "/objects/Gun/fields/speed: the key \"speed\" appears twice"},
        {R"({"a": "b:c", "a": 1})", strict(), "/a: the key \"a\" appears twice"},
        {R"([[[1]]])", shallow, "values nest deeper than 2 levels"},
        {R"({"a": [1, 2,]})", {}, "/a/1: "},
    };
    for (const Case& c : cases) {
        try {
            parseJsonText(c.text, c.rules);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const JsonTextError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(JsonText, RepeatedKeysStandWhenAllowed) {
    // The last value wins.
    EXPECT_EQ(parseJsonText(R"({"a": 1, "a": 2})")["a"], 2);
}

}  // namespace
}  // namespace hp
