#pragma once
#include <cstdint>
#include <functional>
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
    // Answers whether the button took the press.
    bool click(const std::string& path);
    void key(int code, bool down);
    void pointer(const std::string& path, bool down);
    // The touches of the next frames, until changed; an empty list lifts every finger.
    void touch(const Json& touches);
    std::vector<std::string> find(const std::string& by, const std::string& what);
    Json log(std::uint64_t since);
    // The simulated ad SDKs' record, with the full-screen ad on screen under "showing".
    Json ads();
    bool adOffers(const std::string& action);
    // A full-screen ad in the way is sat through until it can be closed, then closed, as a player would.
    void dismissAd();
    Json time();

    int commandsSent() const { return commandsSent_; }
    // Runs after every `frames`: the run's progress line and pictures. It may read, never run frames.
    void watchFrames(std::function<void()> watcher) { watcher_ = std::move(watcher); }

private:
    Console& console_;
    int commandsSent_ = 0;
    std::function<void()> watcher_;
    bool watching_ = false;
};

}  // namespace hp::bot
