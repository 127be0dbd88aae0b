#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reflect.h"

namespace hp {
class Console;
}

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

    Json get(const std::string& component, const std::string& field, const std::string& path = {});
    Json object(const std::string& path);
    bool exists(const std::string& path);
    bool active(const std::string& path);
    void frames(int n);
    void click(const std::string& path);
    void key(int code, bool down);
    void pointer(const std::string& path, bool down);
    // The touches of the next frames, until changed; an empty list lifts every finger.
    void touch(const Json& touches);
    std::vector<std::string> find(const std::string& by, const std::string& what);
    Json log(std::uint64_t since);
    Json time();

    int commandsSent() const { return commandsSent_; }

private:
    Console& console_;
    int commandsSent_ = 0;
};

}  // namespace hp::bot
