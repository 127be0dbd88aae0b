#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/console.h"
#include "platform/input.h"
#include "platform/reflect.h"

namespace hp::bot {

// A console answer of {"ok":false}: the bot cannot go on with its plan.
struct BotError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bot's only door into the game: the automation console's commands, as a
// tester would send them. Reads go through get/object; acts go through what a
// player has (clicks, touches, keys).
class BotConsole {
public:
    explicit BotConsole(Console& console);

    // Sends one command and answers its reply; an error reply throws BotError.
    Json send(const Json& command);
    Json send(const PreparedCommand& command);

    Json get(const std::string& component, const std::string& field, const std::string& path = {});
    // One field read as a plain value, as the number get would answer.
    float getFloat(const std::string& component, const std::string& field, const std::string& path = {});
    // Several fields of one component, read at once, in the order asked; the values last until the next read.
    const std::vector<PlainValue>& getMany(const std::string& component, std::initializer_list<const char*> fields,
                                           const std::string& path = {});
    // A read prepared once, for a caller that keeps it and reads it again and again.
    PreparedCommand prepareGet(const std::string& component, std::initializer_list<const char*> fields,
                               const std::string& path = {});
    PreparedCommand prepareObjects(const std::vector<std::string>& paths, std::initializer_list<const char*> fields);
    // The values of a prepared read (get, object, time), lasting until the next read.
    const std::vector<PlainValue>& read(const PreparedCommand& command);
    Json object(const std::string& path);
    // Several objects' states from one command, in the order of the paths: each one's exists, then, when it is
    // there, the fields asked (in the order PreparedCommand::read gives); the values last until the next read.
    const std::vector<PlainValue>& objects(const std::vector<std::string>& paths, std::initializer_list<const char*> fields);
    bool exists(const std::string& path);
    bool active(const std::string& path);
    // Whether either is there and active, from one look.
    bool eitherActive(const std::string& first, const std::string& second);
    // Whether any of the objects an objects read with {"active"} answered is there and active.
    static bool anyActive(const std::vector<PlainValue>& states);
    // Where the object is, when it is there and active.
    std::optional<glm::vec3> activePosition(const std::string& path);
    // Where the object is, active or not, when it is there.
    std::optional<glm::vec3> position(const std::string& path);
    std::vector<std::string> children(const std::string& path);
    void frames(int n);
    // Frames until the object is there and active, checked before each, for at most `seconds` of game time;
    // answers whether it came.
    bool waitForActive(const std::string& path, double seconds);
    // Answers whether the button took the press.
    bool click(const std::string& path);
    void key(int code, bool down);
    void pointer(const std::string& path, bool down);
    // The touches of the next frames, until changed; an empty list lifts every finger.
    void touch(const std::vector<Touch>& touches);
    std::vector<std::string> find(const std::string& by, const std::string& what);
    // The path of the object whose component a read without a path would take: the first found.
    std::string firstWith(const std::string& component);
    // Several finds ({by, what} each) from one look over the scene: each one's list of paths (JSON), in the order
    // asked, lasting until the next findEach.
    const std::vector<PlainValue>& findEach(std::initializer_list<std::pair<const char*, const char*>> queries);
    Json log(std::uint64_t since);
    // The full-screen ad on screen, null when none.
    Json adShowing();
    bool adOffers(const std::string& action);
    // A full-screen ad in the way is sat through until it can be closed, then closed, as a player would.
    void dismissAd();
    Json time();
    double gameTime();
    std::int64_t frameCount();
    std::string sceneName();

    int commandsSent() const { return commandsSent_; }
    // Runs after every `frames` and wait: the run's progress line and pictures. It may read, never run frames.
    void watchFrames(std::function<void()> watcher) { watcher_ = std::move(watcher); }

private:
    void afterFrames();
    // The commands the bot repeats every frame, built once, by what they ask (`key`, then `more`);
    // `build` makes one the first time it is asked for.
    template <class Build>
    const PreparedCommand& remembered(std::initializer_list<std::string_view> key, std::initializer_list<const char*> more,
                                      const Build& build);
    // The same, by the key already in key_.
    template <class Build>
    const PreparedCommand& rememberedByKey(const Build& build);
    Json checked(Json answer, const Json& command);
    const std::vector<PlainValue>& objectState(const std::string& path, std::initializer_list<const char*> fields);
    const PlainValue& field(const std::string& component, const std::string& field, const std::string& path);

    Console& console_;
    std::unordered_map<std::string, PreparedCommand> commands_;
    std::string key_;  // the key being looked up, kept so that its buffer is reused
    const std::vector<PlainValue>& readInto(const PreparedCommand& command, std::vector<PlainValue>& values);

    std::vector<PlainValue> values_;  // the last read's, kept so that its buffer is reused
    std::vector<PlainValue> found_;  // the last findEach's
    PreparedCommand gameTimeRead_;
    int commandsSent_ = 0;
    std::function<void()> watcher_;
    bool watching_ = false;
};

glm::vec3 vec3Of(const Json& j);
// A read's value as the type a decision takes, as Json's get would give it; anything else throws BotError.
float floatOf(const PlainValue& value);
int intOf(const PlainValue& value);
bool boolOf(const PlainValue& value);
glm::vec3 vec3Of(const PlainValue& value);
const Json& jsonOf(const PlainValue& value);

}  // namespace hp::bot
