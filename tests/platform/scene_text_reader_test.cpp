/*
 * Checks a scene reader that may leave parts of a document as text against the full JSON parser,
 * which serves as the reference. Sample values are wrapped in a small scene, once in a field that
 * is built and once under an inactive object, and both parsers must accept or refuse alike. The
 * last test follows the postponed text through repeated reads until nothing waits.
 */
#include <gtest/gtest.h>

#include "platform/json_text.h"
#include "platform/scene_text_reader.h"

namespace hp {
namespace {

using Json = nlohmann::json;

// Repeated keys are refused here, so that `{"a": 1, "a": 2}` counts as an error for the full
// parser too and the two can be compared.
JsonTextRules strict() {
    JsonTextRules rules;
    rules.duplicateKeysAllowed = false;
    return rules;
}

// A scene document with `value` in a built field and, separately, inside the
// children of an inactive object, which stay text.
std::string built(const std::string& value) {
    return R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "T", "fields": {"v": )" + value +
           "}}]}]}";
}
std::string waiting(const std::string& value) {
    return R"({"scene": "S", "objects": [{"name": "A", "active": false, "children": [{"name": "B", "fields": {"v": )" +
           value + "}}]}]}";
}

TEST(SceneTextReader, ReadsValuesAsTheFullParserDoes) {
    const char* values[] = {
        "0", "-0", "5", "-5", "18446744073709551615", "18446744073709551616", "-9223372036854775809", "1.5e3",
        "0.1", "-2.5E-3", "true", "false", "null", "[]", "{}", "[1, [2, {\"k\": [3]}]]",
        R"("plain")", R"("\" \\ \/ \b \f \n \r \t")", R"("\u00e9 \ud83d\ude00 \u0000")", "\"\xc3\xa9 \xf0\x9f\x98\x80\"",
        " \t\r\n[ 1 ,\n2 ] ",
    };
    for (const char* value : values) {
        const std::string document = built(value);
        const std::optional<SceneText> read = readSceneDocument(document, 256);
        ASSERT_TRUE(read) << value;
        EXPECT_EQ(read->value, parseJsonText(document, strict())) << value;
        // Comparing the printed text as well catches what == lets through: nlohmann::json treats
        // the integer 1 and the float 1.0 as equal, but prints them differently.
        EXPECT_EQ(read->value.dump(), parseJsonText(document, strict()).dump()) << value;
    }
}

TEST(SceneTextReader, RefusesWhatTheFullParserRefusesAlsoInTextLeftForLater) {
    const char* values[] = {
        "[1, ]", R"({"a": 1, })", R"({"a" 1})", "tru", "nul", R"("\x")", R"("\ud800")", R"("\udc00")",
        R"("\ud800\u0041")", "\"\xff\"", "\"\xc3\"", "\"a\x01\"", "01", "1.", ".5", "1e", "+1", "-", "1e400",
        "-1e999", R"({"a": 1, "a": 2})", R"("open)", "[1 2]", "[", "}",
    };
    for (const char* value : values) {
        for (const std::string& document : {built(value), waiting(value)}) {
            EXPECT_FALSE(readSceneDocument(document, 256)) << document;
            EXPECT_THROW(parseJsonText(document, strict()), JsonTextError) << document;
        }
    }
    EXPECT_FALSE(readSceneDocument(built("[1]") + " x", 256));
    // The value sits below six open levels (document, objects, A, components, component, fields),
    // so four more arrays make ten: too deep for a limit of 8. The waiting form also reaches ten,
    // and is refused at 8 though its children stay text, but read at 12.
    EXPECT_FALSE(readSceneDocument(built("[[[[1]]]]"), 8));
    EXPECT_FALSE(readSceneDocument(waiting("[[[[1]]]]"), 8));
    EXPECT_TRUE(readSceneDocument(waiting("[[[[1]]]]"), 12));
    EXPECT_FALSE(readSceneDocument(R"({"objects": [{"name": "A", "active": false, "children": [5]}]})", 256))
        << "children must be objects, even those read later";
}

// Only "Waits" is postponed. "Active" is not inactive, "Copy" has a template, and "Late" names its
// children before "active", so these three must equal the full parse.
TEST(SceneTextReader, LeavesOnlyTheChildrenOfInactivePlainObjectsForLater) {
    const std::string document = R"({"scene": "S", "objects": [
        {"name": "Waits", "active": false, "children": [{"name": "C", "active": false, "children": [{"name": "D"}]}]},
        {"name": "Active", "children": [{"name": "E"}]},
        {"name": "Copy", "template": "T", "active": false, "children": [{"name": "F"}]},
        {"name": "Late", "children": [{"name": "G"}], "active": false}]})";
    const std::optional<SceneText> read = readSceneDocument(document, 256);
    ASSERT_TRUE(read);
    const Json full = parseJsonText(document, strict());
    const Json& objects = read->value["objects"];
    EXPECT_FALSE(objects[0].contains("children"));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(objects[i], full["objects"][i]) << i;
    ASSERT_EQ(read->laterChildren.size(), 1u);
    // The key is the address of the object's member map inside read->value, so an entry is matched
    // to its object by identity and only while that tree is kept.
    const auto& [members, span] = *read->laterChildren.begin();
    EXPECT_EQ(members, &objects[0].get_ref<const Json::object_t&>());

    // Spans go with the whole document, including the span found by this second read, so the
    // original text must still be at hand when children are finally read.
    const std::optional<SceneText> later = readObjectEntries(document, span, 256);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->value.size(), 1u);
    EXPECT_EQ(later->value[0]["name"], "C");
    EXPECT_FALSE(later->value[0].contains("children")) << "the inner inactive object waits in turn";
    ASSERT_EQ(later->laterChildren.size(), 1u);
    const std::optional<SceneText> inner = readObjectEntries(document, later->laterChildren.begin()->second, 256);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->value, full["objects"][0]["children"][0]["children"]);
}

}  // namespace
}  // namespace hp
