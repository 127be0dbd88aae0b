/*
 * Converts recordings between memory and text, with one JSON object per line and the header first.
 * The two line functions write; read splits the file at newlines, parses each line and passes it
 * to headerFrom or inputFrom. Both take their fields through LineReader, which checks type and
 * range and throws a RecordingError naming the file and line. The member names are the format
 * itself, so the writing and reading sides have to change together.
 */
#include "platform/input_recording.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/date_time_codec.h"
#include "platform/json_text.h"

namespace hp {
namespace {

constexpr const char* formatName = "input-recording";

const char* pointerName(PointerAction action) {
    switch (action) {
        case PointerAction::press: return "press";
        case PointerAction::move: return "move";
        case PointerAction::release: return "release";
    }
    return "move";
}

// Each entry becomes [key, kind, value]. A finite float is widened to double, which is exact, so
// the cast back in profileFrom gives the same float.
Json profileJson(const std::vector<ProfileEntry>& entries) {
    Json list = Json::array();
    for (const ProfileEntry& e : entries) {
        if (e.value.kind == ProfileValue::Kind::Int) list.push_back(Json::array({e.key, "int", e.value.asInt()}));
        else if (std::isfinite(e.value.asFloat())) list.push_back(Json::array({e.key, "float", e.value.asFloat()}));
        else list.push_back(Json::array({e.key, "floatBits", e.value.bits}));  // JSON has no NaN or infinity
    }
    return list;
}

// Reads one line's fields, each failure naming the file and the line.
class LineReader {
public:
    // Keeps references to the file name and the JSON, so both must outlive the reader.
    LineReader(const std::string& file, int line, const Json& json) : file_(file), line_(line), json_(json) {}

    // Being noreturn lets callers go straight on after a failed check, as member does before it
    // dereferences the iterator.
    [[noreturn]] void fail(const std::string& why) const {
        throw RecordingError(file_ + " line " + std::to_string(line_) + ": " + why);
    }
    const Json& member(const Json& from, const char* key) const {
        auto it = from.find(key);
        if (it == from.end()) fail(std::string("missing \"") + key + "\"");
        return *it;
    }
    double number(const Json& from, const char* key, double lowest, double highest) const {
        const Json& j = member(from, key);
        // Asks for "not inside the range" instead of "outside it", because a NaN fails every
        // comparison and would slip through the second form.
        if (!j.is_number() || !(j.get<double>() >= lowest && j.get<double>() <= highest))
            fail(std::string("\"") + key + "\" must be a number from " + Json(lowest).dump() + " to " +
                 Json(highest).dump());
        return j.get<double>();
    }
    std::int64_t whole(const Json& from, const char* key, double lowest, double highest) const {
        const Json& j = member(from, key);
        // A value that is not a number becomes NaN and then fails the range test, so one message
        // covers wrong type, wrong range and fractions. 3.0 is accepted as 3, while 2.5 is
        // refused.
        const double v = j.is_number() ? j.get<double>() : std::nan("");
        if (!(v >= lowest && v <= highest) || std::floor(v) != v)
            fail(std::string("\"") + key + "\" must be a whole number from " + std::to_string(std::int64_t(lowest)) +
                 " to " + std::to_string(std::int64_t(highest)));
        return static_cast<std::int64_t>(v);
    }
    std::string text(const Json& from, const char* key) const {
        const Json& j = member(from, key);
        if (!j.is_string()) fail(std::string("\"") + key + "\" must be a string");
        return j.get<std::string>();
    }
    bool flag(const Json& from, const char* key) const {
        const Json& j = member(from, key);
        if (!j.is_boolean()) fail(std::string("\"") + key + "\" must be true or false");
        return j.get<bool>();
    }
    glm::ivec2 size(const Json& j) const {
        if (!j.is_array() || j.size() != 2) fail("a screen size must be [width, height]");
        // Gives the two elements names so that whole() can check them and say which is wrong:
        // [1280, 9000] fails with "height" must be a whole number from 0 to 8192.
        const Json pair{{"width", j[0]}, {"height", j[1]}};
        // A minimised window is 0 x 0.
        return {static_cast<int>(whole(pair, "width", 0, 8192)), static_cast<int>(whole(pair, "height", 0, 8192))};
    }
    const Json& json() const { return json_; }

private:
    const std::string& file_;
    int line_;
    const Json& json_;
};

// Reverses profileJson and keeps the order of the entries. The first bad entry fails the whole
// line, so a partly read profile is not returned.
std::vector<ProfileEntry> profileFrom(const LineReader& r, const Json& list) {
    if (!list.is_array()) r.fail("\"profile\" must be an array of [key, kind, value]");
    std::vector<ProfileEntry> entries;
    for (const Json& item : list) {
        if (!item.is_array() || item.size() != 3 || !item[0].is_string() || !item[1].is_string())
            r.fail("a profile entry must be [key, \"int\" or \"float\", value]");
        // Wraps the bare element in an object because the checking helpers look values up by key.
        const Json value{{"value", item[2]}};
        const std::string kind = item[1].get<std::string>();
        ProfileEntry entry{item[0].get<std::string>(), {}};
        // The largest 32-bit pattern, 2 to the power 32 less 1. A floatBits value is stored as
        // these raw bits with no float conversion, which is how NaN and infinity survive.
        constexpr double most = 4294967295.0;
        if (kind == "int") entry.value = ProfileValue::ofInt(static_cast<int>(r.whole(value, "value", -2147483648.0, 2147483647.0)));
        else if (kind == "float") entry.value = ProfileValue::ofFloat(static_cast<float>(r.number(value, "value", -3.5e38, 3.5e38)));
        else if (kind == "floatBits") entry.value = {ProfileValue::Kind::Float, static_cast<std::uint32_t>(r.whole(value, "value", 0, most))};
        else r.fail("unknown profile kind \"" + kind + "\"");
        entries.push_back(std::move(entry));
    }
    return entries;
}

RecordingHeader headerFrom(const LineReader& r) {
    const Json& j = r.json();
    if (!j.is_object() || j.value("format", "") != formatName)
        r.fail(std::string("not an input recording (its first line has no \"format\":\"") + formatName + "\")");
    const std::int64_t version = r.whole(j, "version", 1, 1e9);
    // Checked before the remaining fields, so a file of another version is reported as such and
    // not as one with a missing or odd member.
    if (version != RecordingHeader::version)
        r.fail("written in version " + std::to_string(version) + " of the format; this build reads version " +
               std::to_string(RecordingHeader::version));
    RecordingHeader h;
    h.mode = r.text(j, "mode");
    h.seed = static_cast<std::uint32_t>(r.whole(j, "seed", 0, 4294967295.0));
    h.dt = static_cast<float>(r.number(j, "dt", 1e-4, 10));
    h.assetDir = r.text(j, "assets");
    // The date codec knows nothing of files, so its error is caught here and thrown again with the
    // file and line in front.
    try {
        FieldCodec<DateTime>::fromJson(h.date, r.member(j, "date"), ReadContext{});
    } catch (const ReflectError& e) {
        r.fail(std::string("\"date\": ") + e.what());
    }
    h.screen = r.size(r.member(j, "screen"));
    h.profile = profileFrom(r, r.member(j, "profile"));
    return h;
}

// The kind is decided by which known key the object has, tested in the order below. Members that
// the chosen kind does not use are ignored.
RecordedInput inputFrom(const LineReader& r) {
    const Json& j = r.json();
    if (!j.is_object() || j.size() == 0) r.fail("an input line must be a JSON object");
    RecordedInput in;
    if (j.contains("line")) {
        in.kind = RecordedInput::Kind::line;
        in.text = r.text(j, "line");
    } else if (j.contains("frames")) {
        in.kind = RecordedInput::Kind::frames;
        // At least 1, since the recorder does not write an empty run; the upper limit is the
        // largest 32-bit int.
        in.count = static_cast<int>(r.whole(j, "frames", 1, 2147483647.0));
        in.dt = static_cast<float>(r.number(j, "dt", 0, 10));
    } else if (j.contains("screen")) {
        in.kind = RecordedInput::Kind::screen;
        in.size = r.size(j["screen"]);
    } else if (j.contains("pointer")) {
        in.kind = RecordedInput::Kind::pointer;
        const std::string action = r.text(j, "pointer");
        if (action == "press") in.pointer = PointerAction::press;
        else if (action == "move") in.pointer = PointerAction::move;
        else if (action == "release") in.pointer = PointerAction::release;
        else r.fail("unknown pointer action \"" + action + "\"");
        in.position = {static_cast<float>(r.number(j, "x", -1e6, 1e6)), static_cast<float>(r.number(j, "y", -1e6, 1e6))};
    } else if (j.contains("key")) {
        in.kind = RecordedInput::Kind::key;
        in.code = static_cast<int>(r.whole(j, "key", 0, 1 << 16));
        in.down = r.flag(j, "down");
    } else if (j.contains("end")) {
        in.kind = RecordedInput::Kind::end;
        // The frame count sits inside the "end" object, so the test for a top-level "frames" above
        // does not take this line for a run. The limit is below 2 to the power 53, where a double
        // still holds every whole number exactly.
        in.frames = r.whole(j["end"], "frames", 0, 9e15);
        in.digest = r.text(j["end"], "digest");
    } else {
        // Quotes at most 80 bytes of the line so that a huge one cannot flood the message.
        r.fail("unknown input " + j.dump(-1, ' ', false, Json::error_handler_t::replace).substr(0, 80));
    }
    return in;
}

}  // namespace

// An indent of -1 keeps the output on one line, and JSON escapes a newline inside a string, so
// read can split at raw newlines. Bytes that are not valid UTF-8 are replaced, where the default
// handler would throw.
std::string InputRecording::headerLine(const RecordingHeader& h) {
    return Json{{"format", formatName},
                {"version", RecordingHeader::version},
                {"mode", h.mode},
                {"seed", h.seed},
                {"dt", h.dt},
                {"assets", h.assetDir},
                {"date", FieldCodec<DateTime>::toJson(h.date)},
                {"screen", {h.screen.x, h.screen.y}},
                {"profile", profileJson(h.profile)}}
        .dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string InputRecording::inputLine(const RecordedInput& in) {
    // The double braces below matter: the outer pair lists [key, value] pairs, which Json turns
    // into an object.
    Json j;
    switch (in.kind) {
        case RecordedInput::Kind::line: j = {{"line", in.text}}; break;
        case RecordedInput::Kind::frames: j = {{"frames", in.count}, {"dt", in.dt}}; break;
        case RecordedInput::Kind::screen: j = {{"screen", {in.size.x, in.size.y}}}; break;
        case RecordedInput::Kind::pointer:
            j = {{"pointer", pointerName(in.pointer)}, {"x", in.position.x}, {"y", in.position.y}};
            break;
        case RecordedInput::Kind::key: j = {{"key", in.code}, {"down", in.down}}; break;
        case RecordedInput::Kind::end: j = {{"end", {{"frames", in.frames}, {"digest", in.digest}}}}; break;
    }
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

InputRecording InputRecording::read(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError("cannot read the recording " + name);
    InputRecording recording;
    JsonTextRules rules;
    // A profile entry lies three levels deep (object, list, entry), well within this limit.
    rules.maxDepth = 8;
    // With duplicates allowed, a line with two values for one key would leave it to the parser
    // which of them counts.
    rules.duplicateKeysAllowed = false;
    // Binary mode and one whole read keep the bytes as written, so newline positions index
    // straight into this string. The views taken below point into it, so it must stay unchanged
    // during the loop.
    const std::string all{std::istreambuf_iterator<char>(in), {}};
    int number = 0;
    bool headerRead = false;
    // A line without its newline was cut off as the session was killed: it is not part of the recording.
    for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
        // Leaves out the newline: for a first line of "{}", start 0 and end 2 give two characters,
        // and the next line starts at 3.
        const std::string_view text(all.data() + start, end - start);
        // Counted before parsing, so the first line is 1 and an error names the line an editor
        // would show.
        ++number;
        Json json;
        try {
            json = parseJsonText(text, rules);
        } catch (const JsonTextError& e) {
            throw RecordingError(name + " line " + std::to_string(number) + ": " +
                                 (headerRead ? "damaged: " : "not an input recording: ") + e.what());
        }
        const LineReader reader(name, number, json);
        if (!headerRead) {
            recording.header = headerFrom(reader);
            headerRead = true;
            continue;
        }
        // Tested before the line is interpreted, so any complete line of valid JSON after the end
        // line is refused, whatever its kind.
        if (recording.ended) reader.fail("inputs after the end line");
        RecordedInput input = inputFrom(reader);
        input.fileLine = number;
        // Stays false when the session was cut short. That is not an error here; callers can tell
        // by this flag that no final frame count and digest exist.
        recording.ended = input.kind == RecordedInput::Kind::end;
        recording.inputs.push_back(std::move(input));
    }
    // Also reached when the file holds text but no newline, because its only line then counts as
    // cut off.
    if (!headerRead) throw RecordingError(name + " line 1: the file is empty, not an input recording");
    return recording;
}

}  // namespace hp
