#pragma once
#include <functional>
#include <string>

namespace hp {

// The program as the game sees it: quitting, and addresses for the system browser.
struct Application {
    // Given an address that passed the checks; answers whether it was handed on.
    using UrlOpener = std::function<bool(const std::string& address)>;

    // The engine stops after the current frame.
    static void quit();
    // Only http and https addresses without spaces or control characters are
    // opened, by xdg-open with the address as its one argument and no shell in
    // between. Anything else is refused with a log line. Without a window
    // (headless) the address is only logged. True when handed on.
    static bool openURL(const std::string& address);
    // Replaces the system browser (tests); an empty opener brings it back.
    static void setUrlOpener(UrlOpener opener);
    // The window front-end has a person in front of it: addresses may open.
    static void setBrowserAllowed(bool allowed);
};

}  // namespace hp
