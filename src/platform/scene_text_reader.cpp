/*
 * Parses scene JSON from a single offset into the text and leaves the children of inactive,
 * non-template entries as checked spans for a later call. In Reader, value, object and array build
 * the result, while the skip functions check syntax without building. object decides for each
 * entry whether its children wait, and placeChildren settles that again once all keys are known.
 * Text the reader refuses is thrown as NotTaken, which the two public functions turn into nullopt.
 * Spans are offsets, so readObjectEntries must be given the same text that readSceneDocument read.
 */
#include "platform/scene_text_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json_text.h"

namespace hp {
namespace {

using Json = nlohmann::json;

// Anything this reader does not take; the full parser takes over.
struct NotTaken {};

// What the members of an object are: the document's "objects" and an
// entry's "children" hold object entries; everything else is plain JSON.
enum class Members { plain, document, entry };

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Writes one to four bytes by the size of the code: 0x20AC is below 0x10000, so it becomes the
// three bytes E2 82 AC. Surrogates must not be passed in; codePoint refuses lone ones and joins
// pairs first.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// An entry whose children wait: inactive, and not a template copy (whose
// template children come first and are already there).
bool childrenCanWait(const Json::object_t& members) {
    // A missing or non-boolean "active" does not make an entry wait; its children are built at
    // once.
    const auto active = members.find("active");
    return active != members.end() && active->second.is_boolean() && !active->second.get<bool>() &&
           !members.contains("template");
}

class Reader {
public:
    // depth is the nesting already open at the starting offset: 0 for a document, the span's own
    // depth for a later read, so both are held to the same limit.
    Reader(std::string_view text, std::size_t at, int depth, int maxDepth)
        : text_(text), at_(at), depth_(depth), maxDepth_(maxDepth) {}

    SceneText document() {
        SceneText out;
        // Set before any parsing, because placeChildren stores spans through this pointer.
        later_ = &out.laterChildren;
        space();
        if (peek() != '{') throw NotTaken{};
        out.value = object(Members::document);
        space();
        // Only whitespace may follow the closing brace.
        if (at_ != text_.size()) throw NotTaken{};
        return out;
    }

    SceneText entries(std::size_t end) {
        SceneText out;
        later_ = &out.laterChildren;
        out.value = array(true);
        // The array has to close exactly where the span ends; stopping anywhere else means the
        // span does not fit this text.
        if (at_ != end) throw NotTaken{};
        return out;
    }

private:
    // The '\0' given at the end matches no token, so truncated text fails at the caller's next
    // check instead of reading past the view.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void expect(char c) {
        if (peek() != c) throw NotTaken{};
        ++at_;
    }

    // The scans below run on locals: a char store may alias the members.
    void space() {
        std::size_t at = at_;
        while (at < text_.size() && isSpace(text_[at])) ++at;
        at_ = at;
    }

    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Past the bytes a string holds as they stand.
    void plainBytes() {
        std::size_t at = at_;
        while (at < text_.size() && isPlainByte(text_[at])) ++at;
        at_ = at;
    }

    void open() {
        // This also bounds the recursion of the building and skipping functions. With maxDepth 2,
        // the third bracket of "[[[" throws. Whoever calls open lowers depth_ again after the
        // closing bracket.
        if (++depth_ > maxDepth_) throw NotTaken{};
        ++at_;
    }

    void literal(std::string_view word) {
        // Only the word itself is compared. For "trueX" the caller fails on the X, where it looks
        // for a comma or a closing bracket.
        if (text_.substr(at_, word.size()) != word) throw NotTaken{};
        at_ += word.size();
    }

    Json value() {
        switch (peek()) {
            case '{': return object(Members::plain);
            case '[': return array(false);
            case '"': return string();
            case 't': literal("true"); return true;
            case 'f': literal("false"); return false;
            case 'n': literal("null"); return nullptr;
            default: return number();
        }
    }

    Json object(Members kind) {
        open();
        Json out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        enum class Children { none, read, waiting } children = Children::none;
        TextSpan span;
        space();
        while (peek() != '}') {
            if (peek() != '"') throw NotTaken{};
            std::string key = string();
            space();
            expect(':');
            space();
            // Worked out here because key is moved from when it goes into the map.
            const bool entries = (kind == Members::document && key == "objects") ||
                                 (kind == Members::entry && key == "children");
            // A waiting array is not in members, so the map could not reveal a second "children";
            // this flag does.
            if (key == "children" && children != Children::none) throw NotTaken{};
            if (kind == Members::entry && entries && peek() == '[') {
                // An earlier "children" that was not an array went in as a plain member and left
                // the flag at none, so the map is asked as well.
                if (members.contains("children")) throw NotTaken{};
                if (childrenCanWait(members)) {
                    // depth_ is taken before the array's own bracket is counted. An entry directly
                    // in the document's "objects" sits at depth 3, so its span stores 3 and the
                    // later array call raises it to 4 again.
                    span = TextSpan{at_, 0, depth_};
                    skipArray(true);
                    span.end = at_;
                    children = Children::waiting;
                } else {
                    members.emplace("children", array(true));
                    children = Children::read;
                }
            } else {
                auto [at, fresh] = members.try_emplace(std::move(key));
                // A repeated key is refused rather than letting one value win.
                if (!fresh) throw NotTaken{};
                at->second = entries && peek() == '[' ? array(true) : value();
            }
            space();
            if (peek() != ',') break;
            ++at_;
            space();
            // A comma must be followed by another key, so a trailing comma before the brace is
            // refused.
            if (peek() != '"') throw NotTaken{};
        }
        expect('}');
        --depth_;
        // Done only after the closing brace, when no further key can change the decision.
        if (children == Children::waiting) placeChildren(members, span);
        return out;
    }

    // Keys after "children" may still make the entry one that is built now.
    void placeChildren(Json::object_t& members, TextSpan span) {
        // With "active": false, then "children", then "template", the children were skipped before
        // the template was seen, so they are built now. In the opposite case, "children" ahead of
        // "active": false, they have already been built and stay so.
        if (childrenCanWait(members)) {
            (*later_)[&members] = span;
            return;
        }
        // Goes back to the skipped text and parses it again at the depth it was found at, then
        // returns to just after the entry's closing brace. Without restoring both values, the rest
        // of the document would be read from the wrong place or counted at the wrong depth.
        const std::size_t resume = at_;
        const int depth = depth_;
        at_ = span.begin;
        depth_ = span.depth;
        members.emplace("children", array(true));
        at_ = resume;
        depth_ = depth;
    }

    Json array(bool entries) {
        open();
        Json out = Json::array();
        auto& elements = out.get_ref<Json::array_t&>();
        space();
        while (peek() != ']') {
            // In an entry array only elements that start with a brace are read as entries; others
            // are built as plain values.
            elements.push_back(entries && peek() == '{' ? object(Members::entry) : value());
            space();
            if (peek() != ',') break;
            ++at_;
            space();
            if (peek() == ']') throw NotTaken{};
        }
        expect(']');
        --depth_;
        return out;
    }

    // At the opening quote; decodes escapes, refuses control characters and
    // bytes that are not UTF-8.
    std::string string() {
        ++at_;
        std::string out;
        for (;;) {
            const std::size_t start = at_;
            plainBytes();
            out.append(text_, start, at_ - start);
            const auto c = static_cast<unsigned char>(peek());
            // The end of the text also reads as 0, so an unclosed string is refused here together
            // with raw control characters such as a newline.
            if (at_ >= text_.size() || c < 0x20) throw NotTaken{};
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c == '\\') {
                escape(out);
                continue;
            }
            // Only bytes from 0x80 up get this far: plainBytes took the other ASCII characters,
            // and quotes, backslashes and control characters are handled above.
            const std::size_t length = utf8SequenceAt(text_, at_);
            if (length == 0) throw NotTaken{};
            out.append(text_, at_, length);
            at_ += length;
        }
    }

    static bool isPlainByte(char ch) {
        static constexpr auto plain = [] {
            std::array<bool, 256> table{};
            for (int c = 0x20; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
            return table;
        }();
        // char may be signed, and without the cast a byte from 0x80 up could become an index
        // outside the table.
        return plain[static_cast<unsigned char>(ch)];
    }

    void escape(std::string& out) {
        ++at_;
        // At the end of the text this yields '\0', which falls to the default case and throws, so
        // the offset moved past the end is not used again.
        const char c = peek();
        ++at_;
        switch (c) {
            case '"': out += '"'; return;
            case '\\': out += '\\'; return;
            case '/': out += '/'; return;
            case 'b': out += '\b'; return;
            case 'f': out += '\f'; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case 'u': appendUtf8(out, codePoint()); return;
            default: throw NotTaken{};
        }
    }

    // After "\u": one code point, a surrogate pair taken whole.
    std::uint32_t codePoint() {
        std::uint32_t code = hex4();
        if (code >= 0xDC00 && code <= 0xDFFF) throw NotTaken{};
        if (code < 0xD800 || code > 0xDBFF) return code;
        literal("\\u");
        const std::uint32_t low = hex4();
        if (low < 0xDC00 || low > 0xDFFF) throw NotTaken{};
        // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        return 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }

    std::uint32_t hex4() {
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            // Exactly four digits of either case are needed; the end of the text reads as '\0' and
            // throws like any other non-digit.
            const char c = peek();
            ++at_;
            code <<= 4;
            if (isDigit(c)) code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else throw NotTaken{};
        }
        return code;
    }

    // The number's text, checked against JSON's grammar.
    struct NumberText {
        std::string_view text;
        bool fraction = false;
        bool exponent = false;
    };

    NumberText numberText() {
        NumberText number;
        const std::size_t start = at_;
        if (peek() == '-') ++at_;
        // A leading zero stands alone: "01" stops after the 0, and the caller then refuses the 1.
        if (peek() == '0') ++at_;
        else digits();
        if (peek() == '.') {
            number.fraction = true;
            ++at_;
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            number.exponent = true;
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            digits();
        }
        number.text = text_.substr(start, at_ - start);
        return number;
    }

    void digits() {
        // At least one digit is required, which is what refuses "-", "1." and "1e".
        if (!isDigit(peek())) throw NotTaken{};
        std::size_t at = at_ + 1;
        while (at < text_.size() && isDigit(text_[at])) ++at;
        at_ = at;
    }

    // As nlohmann reads numbers: integers as signed or unsigned, falling back
    // to a double when they do not fit; a double that is not finite is refused.
    Json number() {
        const NumberText number = numberText();
        const bool integer = !number.fraction && !number.exponent;
        const char* first = number.text.data();
        const char* last = first + number.text.size();
        // The sign picks the type: -5 is stored as signed and 5 as unsigned. 18446744073709551616
        // is one too large for 64 bits, so from_chars fails and the value is read as a double
        // below.
        if (integer && *first == '-') {
            std::int64_t v = 0;
            if (auto r = std::from_chars(first, last, v); r.ec == std::errc{} && r.ptr == last) return Json(v);
        } else if (integer) {
            std::uint64_t v = 0;
            if (auto r = std::from_chars(first, last, v); r.ec == std::errc{} && r.ptr == last) return Json(v);
        }
        double v = 0;
        const auto r = std::from_chars(first, last, v);
        if (r.ec != std::errc{} || r.ptr != last || !std::isfinite(v)) throw NotTaken{};
        return Json(v);
    }

    // The checks of the reading path, nothing built. Keys are compared as
    // written, so two spellings of one key are left to the later read.
    void skipValue() {
        switch (peek()) {
            case '{': return skipObject();
            case '[': return skipArray(false);
            case '"': return static_cast<void>(skipString());
            case 't': return literal("true");
            case 'f': return literal("false");
            case 'n': return literal("null");
            default: return skipNumber();
        }
    }

    void skipObject() {
        open();
        // keys_ is one stack shared by all nested objects. The keys from this index on belong to
        // this object, so an inner key may repeat an outer one, and cutting back to the index at
        // the end drops them without a new allocation per object.
        const std::size_t firstKey = keys_.size();
        space();
        while (peek() != '}') {
            if (peek() != '"') throw NotTaken{};
            const std::string_view key = skipString();
            for (std::size_t i = firstKey; i < keys_.size(); ++i)
                if (keys_[i] == key) throw NotTaken{};
            keys_.push_back(key);
            space();
            expect(':');
            space();
            // Applies to every skipped object, not only entries. A plain member named "children"
            // whose array holds numbers therefore makes the whole text not taken.
            if (key == "children" && peek() == '[') skipArray(true);
            else skipValue();
            space();
            if (peek() != ',') break;
            ++at_;
            space();
            if (peek() != '"') throw NotTaken{};
        }
        expect('}');
        --depth_;
        keys_.resize(firstKey);
    }

    // Object entries must be objects: the builder would refuse anything else.
    void skipArray(bool entries) {
        open();
        space();
        while (peek() != ']') {
            if (entries && peek() != '{') throw NotTaken{};
            skipValue();
            space();
            if (peek() != ',') break;
            ++at_;
            space();
            if (peek() == ']') throw NotTaken{};
        }
        expect(']');
        --depth_;
    }

    // The raw text between the quotes.
    std::string_view skipString() {
        // The result is a view into text_, so keys kept in keys_ stay valid for as long as the
        // text does.
        const std::size_t start = ++at_;
        for (;;) {
            plainBytes();
            const auto c = static_cast<unsigned char>(peek());
            if (at_ >= text_.size() || c < 0x20) throw NotTaken{};
            // The offset is raised after its old value is used, so the length leaves out the
            // closing quote while reading resumes behind it.
            if (c == '"') return text_.substr(start, at_++ - start);
            if (c == '\\') {
                // The escape is decoded only for its checks, such as unpaired surrogates; the
                // decoded text is dropped.
                std::string unused;
                escape(unused);
                continue;
            }
            const std::size_t length = utf8SequenceAt(text_, at_);
            if (length == 0) throw NotTaken{};
            at_ += length;
        }
    }

    // Only an exponent (or hundreds of digits) can take a double out of range.
    void skipNumber() {
        const NumberText number = numberText();
        // Without an exponent, fewer than 300 characters stay below 1e300, which a double can
        // hold, so the conversion can be left out.
        constexpr std::size_t safeLength = 300;
        if (!number.exponent && number.text.size() < safeLength) return;
        double v = 0;
        const auto r = std::from_chars(number.text.data(), number.text.data() + number.text.size(), v);
        if (r.ec != std::errc{} || !std::isfinite(v)) throw NotTaken{};
    }

    std::string_view text_;
    std::size_t at_;
    int depth_;
    int maxDepth_;
    // Points into the SceneText being filled; null until document or entries sets it.
    std::unordered_map<const Json::object_t*, TextSpan>* later_ = nullptr;
    std::vector<std::string_view> keys_;  // of the objects being skipped, innermost last
};

}  // namespace

std::optional<SceneText> readSceneDocument(std::string_view text, int maxDepth) {
    try {
        // Only NotTaken becomes nullopt; other exceptions, such as a failed allocation, pass
        // through to the caller.
        return Reader(text, 0, 0, maxDepth).document();
    } catch (const NotTaken&) {
        return std::nullopt;
    }
}

std::optional<SceneText> readObjectEntries(std::string_view text, TextSpan span, int maxDepth) {
    try {
        // Checked before the Reader starts, so a span that does not fit the text gives nullopt
        // instead of an access out of range.
        if (span.end > text.size() || span.begin >= span.end || text[span.begin] != '[') return std::nullopt;
        // The Reader gets the whole text and not a slice, so spans found inside these entries are
        // again offsets from the start of the same text.
        return Reader(text, span.begin, span.depth, maxDepth).entries(span.end);
    } catch (const NotTaken&) {
        return std::nullopt;
    }
}

}  // namespace hp
