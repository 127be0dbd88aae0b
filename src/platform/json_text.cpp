/*
 * Parses JSON under rules and words its errors for one log line. parseJsonText() first runs
 * StrictBuilder, which builds the value and stops at the first refusal without saying where. Only
 * then does parseTracked() read the text again, with Tracker following the parser's events so that
 * the JsonTextError can name the place. Both passes must refuse the same things, since a text that
 * only the first refuses would be returned as a good value by the second.
 */
#include "platform/json_text.h"

#include <cstdio>
#include <set>
#include <vector>

namespace hp {
namespace {

using Json = nlohmann::json;

// Follows the parser through the document, so a failure can say where it is.
class Tracker {
public:
    explicit Tracker(const JsonTextRules& rules) : rules_(rules) {}

    bool onEvent(Json::parse_event_t event, const Json& parsed) {
        using E = Json::parse_event_t;
        // Counted before the switch pushes a new frame, while the enclosing array is still on top
        // of the stack.
        if (event == E::object_start || event == E::array_start || event == E::value) beginElement();
        switch (event) {
            case E::object_start:
            case E::array_start:
                stack_.push_back(Frame{event == E::object_start});
                // With maxDepth 2, the text "[[[" fails at its third bracket, and the place named
                // is /0/0.
                if (static_cast<int>(stack_.size()) > rules_.maxDepth)
                    fail("values nest deeper than " + std::to_string(rules_.maxDepth) + " levels");
                break;
            case E::object_end:
            case E::array_end: stack_.pop_back(); break;
            case E::key: takeKey(parsed.get<std::string>()); break;
            case E::value: takeLabel(parsed); break;
        }
        // False would make the parser drop the value from the result.
        return true;
    }

    // Joins the current key or element of each open container. In the second element of "objects",
    // at key "speed", this gives /objects/1/speed, or /objects/Player/speed once that element's
    // name "Player" has been read. A key stays until the next one replaces it, so an error just
    // after a member still names that member.
    std::string where() const {
        std::string path;
        for (std::size_t i = 0; i < stack_.size(); ++i) {
            const Frame& f = stack_[i];
            if (f.isObject) {
                if (f.hasKey) path += "/" + f.key;
            } else if (f.count > 0) {
                // An element's label lies in its own frame, one above the array's; a closed
                // element has no frame left and goes by its index.
                const bool labelled = i + 1 < stack_.size() && !stack_[i + 1].label.empty();
                path += "/" + (labelled ? stack_[i + 1].label : std::to_string(f.count - 1));
            }
        }
        return path.empty() ? "/" : printableText(path);
    }

    [[noreturn]] void fail(const std::string& what) const { throw JsonTextError(where() + ": " + what); }

private:
    struct Frame {
        bool isObject = false;
        std::size_t count = 0;  // elements begun, in an array
        bool hasKey = false;
        std::string key;
        std::string label;  // its "name" or "type"
        // Stays empty while duplicate keys are allowed.
        std::set<std::string> keys;
    };

    void beginElement() {
        if (!stack_.empty() && !stack_.back().isObject) ++stack_.back().count;
    }

    void takeKey(std::string key) {
        // The key is stored before the duplicate check, so that the path in the error ends in the
        // repeated key.
        Frame& f = stack_.back();
        f.key = std::move(key);
        f.hasKey = true;
        if (!rules_.duplicateKeysAllowed && !f.keys.insert(f.key).second) fail("the key \"" + f.key + "\" appears twice");
    }

    void takeLabel(const Json& value) {
        if (stack_.empty() || !stack_.back().isObject || !value.is_string()) return;
        Frame& f = stack_.back();
        // "name" wins over "type" in either order: it overwrites a label already there, while
        // "type" only fills an empty one.
        if (f.key == "name" || (f.key == "type" && f.label.empty())) f.label = value.get<std::string>();
    }

    const JsonTextRules& rules_;
    std::vector<Frame> stack_;
};

// The parser's own message quotes the token it choked on, which may be a
// whole string of the input: a line of it is enough.
std::string parserMessage(const char* what) {
    // Counted in bytes, so the cut may split a UTF-8 sequence; printableText() then writes the
    // leftover bytes as \xHH.
    constexpr std::size_t longest = 300;
    const std::string_view text(what);
    return text.size() <= longest ? printableText(text) : printableText(text.substr(0, longest)) + "...";
}

// Builds the value as nlohmann's own parser does and gives up at the first
// thing the rules refuse; the tracked parse then finds the place to name.
class StrictBuilder {
public:
    explicit StrictBuilder(const JsonTextRules& rules) : rules_(rules) {}

    // Returning false from a handler stops the parse. place() never returns null, so plain values
    // always go on; only key(), open() and parse_error() can refuse.
    bool null() { return place(nullptr) != nullptr; }
    bool boolean(bool v) { return place(v) != nullptr; }
    bool number_integer(Json::number_integer_t v) { return place(v) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t v) { return place(v) != nullptr; }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return place(v) != nullptr; }
    bool string(Json::string_t& v) { return place(std::move(v)) != nullptr; }
    bool binary(Json::binary_t& v) { return place(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // The details are dropped here because parseTracked() meets the same error again and reports
    // it with its place.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool key(Json::string_t& name) {
        // A repeated key yields the member already there, so where duplicates are allowed the last
        // value wins: {"a":1,"a":2} gives 2.
        auto [at, fresh] = open_.back()->get_ref<Json::object_t&>().try_emplace(std::move(name));
        if (!fresh && !rules_.duplicateKeysAllowed) return false;
        slot_ = &at->second;
        return true;
    }

    Json& result() { return result_; }

private:
    // Puts a value where the parse stands: as the root, at the end of the innermost array, or in
    // the member that key() chose. The returned address stays good while the value is open,
    // because only the innermost container grows and its earlier elements are closed by then.
    Json* place(Json&& value) {
        if (open_.empty()) return &(result_ = std::move(value));
        Json& container = *open_.back();
        if (container.is_array()) return &container.emplace_back(std::move(value));
        return &(*slot_ = std::move(value));
    }

    bool open(Json&& container) {
        open_.push_back(place(std::move(container)));
        // The same bound as in Tracker: the container that makes the depth maxDepth + 1 is
        // refused.
        return static_cast<int>(open_.size()) <= rules_.maxDepth;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    const JsonTextRules& rules_;
    Json result_;
    std::vector<Json*> open_;
    Json* slot_ = nullptr;  // the member the last key named
};

// The tracker lives outside the try block so that the handler can still ask it for the place. A
// JsonTextError thrown by the tracker itself is no Json::exception and passes through as it is.
Json parseTracked(std::string_view text, const JsonTextRules& rules) {
    Tracker tracker(rules);
    try {
        return Json::parse(text, [&tracker](int, Json::parse_event_t event, Json& parsed) {
            return tracker.onEvent(event, parsed);
        });
    } catch (const Json::exception& e) {
        throw JsonTextError(tracker.where() + ": " + parserMessage(e.what()));
    }
}

}  // namespace

// The caller must keep i below text.size(), as the first byte is read unchecked.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    // Leads 0xC0 and 0xC1 are left out, as they could only begin overlong forms. The narrower
    // second-byte bounds below shut out the other overlong forms, the surrogates (after 0xED) and
    // values above U+10FFFF (after 0xF4).
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

Json parseJsonText(std::string_view text, const JsonTextRules& rules) {
    StrictBuilder builder(rules);
    if (Json::sax_parse(text, &builder)) return std::move(builder.result());
    return parseTracked(text, rules);
}

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool control = byte < 0x20 || byte == 0x7F;
        // Control characters are valid UTF-8, so they are forced to length 0 to be escaped: a
        // newline becomes \x0A. A bad sequence loses one byte at a time, so the bytes C3 28 come
        // out as \xC3 followed by "(".
        if (const std::size_t length = control ? 0 : utf8SequenceAt(text, i)) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out += escaped;
        ++i;
    }
    return out;
}

}  // namespace hp
