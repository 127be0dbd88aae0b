#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/reflect.h"

namespace hp {

class Engine;
class Component;
class GameObject;
struct Touch;

// An answerable failure of one console command; the console goes on.
struct ConsoleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One value of a read's answer as plain data: a truth, a whole number, a
// number (floats exact), an object's position or rotation, or, for anything
// else (texts, lists), its JSON; nothing where the object is not there.
using PlainValue = std::variant<std::monostate, bool, std::int64_t, double, glm::vec3, Json>;

// A command looked up once (its op, component type and fields) for a caller
// inside the process that sends it again and again; each run answers what
// Console::handle would answer for it at that moment, except that the reads
// (get, object, time) give floats exact (ExactFloatsInJson) and keep the
// objects their paths found while they stay there (KeptPath).
class PreparedCommand {
public:
    Json run() const { return run_(); }
    const Json& command() const { return *command_; }

    // Whether read() can answer this command: a get with a path or none, an object that only reads, a time
    // with its fields named, frames, find.
    bool readsPlain() const { return static_cast<bool>(read_); }
    // The values run() would answer, in its order (a get's value or values; each object's exists, then the
    // fields asked, in the answer's order, nothing after an exists of false; the time's fields as named; each
    // find query's list of paths),
    // with no answer built. A failure throws ConsoleError with the error run() would answer.
    void read(std::vector<PlainValue>& values) const;

private:
    friend class Console;
    std::shared_ptr<const Json> command_;
    std::function<Json()> run_;
    std::function<void(std::vector<PlainValue>&)> read_;
};

// The automation console: one JSON command in, one JSON answer out.
class Console {
public:
    using Op = std::function<Json(Console&, const Json& command)>;

    Console(Engine& engine, float defaultDt);

    Json handle(const Json& command);
    PreparedCommand prepare(Json command);
    // The `touch` op for a caller inside the process that moves a finger every
    // frame: the touches go in as they are, with no command built and read
    // (a recorder is still handed the command).
    Json touch(const std::vector<Touch>& touches);
    std::string handleLine(const std::string& line);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // Ops that other modules add (UI clicks, ads, screenshots) beside the built-in ones.
    static void addOp(std::string name, Op op);

    Engine& engine() { return engine_; }
    float defaultDt() const { return defaultDt_; }
    // One frame, unless the engine is quitting (false); a pending SIGINT or
    // SIGTERM stops the command between two frames (ConsoleError).
    bool frame(float dt);
    void runFrames(int n, float dt);

    // Lookups shared by the ops, throwing ConsoleError naming what is missing.
    GameObject& objectAt(const std::string& path) const;
    Component& componentFor(const Json& command, const TypeInfo& type) const;
    Component& componentAt(const std::string& path, const TypeInfo& type) const;
    Component& componentOn(GameObject& object, const TypeInfo& type) const;
    static const TypeInfo& typeNamed(const Json& command);
    static const Json& member(const Json& command, const char* key);
    // A number, or a whole number, within [lowest, highest]; anything else is refused, never wrapped.
    static double number(const Json& command, const char* key, double lowest, double highest);
    static int wholeNumber(const Json& command, const char* key, int lowest, int highest);
    ReadContext readContext(GameObject* holder) const;

private:
    static std::map<std::string, Op>& ops();
    // Whether the command's op is still answered by the built-in op given.
    static std::function<bool(Json (*)(Console&, const Json&))> builtInOp(const Json& command);
    static std::string answerText(const Json& answer);
    // The command recorded, then run; a failure becomes the {"ok":false} answer naming it.
    template <class Run>
    Json answering(const Json& command, const Run& run);
    // What runs a prepared command, its parts looked up now; empty when handle is to answer it.
    std::function<Json()> preparedRun(const Json& command);
    // The same for a plain read; empty when the command cannot be read plainly.
    std::function<void(std::vector<PlainValue>&)> preparedRead(const Json& command);
    // The command recorded, as answering does, before a plain read.
    void record(const Json& command);

    Engine& engine_;
    float defaultDt_;
    bool quit_ = false;
};

// What a front-end adds to the console's loop: a window takes its events
// before each command, shows the state after it, keeps itself drawn while the
// console waits for input, and may be closed.
struct ConsoleHost {
    std::function<void()> beforeCommand;
    std::function<void()> afterCommand;
    std::function<void()> whileWaiting;
    std::function<bool()> closeRequested;
    // Between looks at the host while no input comes; at most the tick gap
    // the profile's write-behind plans for (ProfileStore::longestTickGap).
    int waitMilliseconds = 100;
};

// The console on streams: answers each line in order, keeps the profile's
// write-behind going while waiting, flushes on quit, end of input, signal or
// the host's close. Returns the process exit code.
int runConsole(Engine& engine, int inputFd, std::ostream& out, float defaultDt, const ConsoleHost& host = {});

}  // namespace hp
