/*
 * Defines the values handed to and from the ads: banner sizes and positions, load requests, and
 * event arguments. A request comes from AdRequest::Builder, which copies its extras into it.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/reflect.h"

// The value types of the simulated AdMob SDK.
namespace hp::mobileads {

// The SDK's standard banner sizes, in density-independent pixels.
struct AdSize {
    // A view, not a copy: the text has to outlive the size, as the literals below do.
    std::string_view name;
    int width;  // 0 spans the screen
    int height;

    // Only declared here, because AdSize is incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const AdSize banner, mediumRectangle, iabBanner, leaderboard, smartBanner;
};
inline constexpr AdSize AdSize::banner{"banner", 320, 50};
inline constexpr AdSize AdSize::mediumRectangle{"mediumRectangle", 300, 250};
inline constexpr AdSize AdSize::iabBanner{"iabBanner", 468, 60};
inline constexpr AdSize AdSize::leaderboard{"leaderboard", 728, 90};
inline constexpr AdSize AdSize::smartBanner{"smartBanner", 0, 50};

enum class AdPosition { top, bottom, topLeft, topRight, bottomLeft, bottomRight, center };

// What a load asks for; the extras travel with it as key/value texts.
class AdRequest {
public:
    class Builder {
    public:
        Builder& addExtra(std::string key, std::string value) {
            // A repeated key keeps its last value: adding "a" as "1" and then as "2" leaves "2".
            extras_[std::move(key)] = std::move(value);
            return *this;
        }
        // Copies the extras, so the builder can go on being used without changing requests already
        // built.
        AdRequest build() const { return AdRequest(extras_); }

    private:
        std::map<std::string, std::string> extras_;
    };

    const std::map<std::string, std::string>& extras() const { return extras_; }

private:
    explicit AdRequest(std::map<std::string, std::string> extras) : extras_(std::move(extras)) {}
    std::map<std::string, std::string> extras_;
};

struct EventArgs {
    virtual ~EventArgs() = default;
    virtual std::string toString() const { return "EventArgs"; }
};

// With the message "timeout", toString gives "AdFailedToLoadEventArgs: timeout", also through an
// EventArgs reference.
struct AdFailedToLoadEventArgs : EventArgs {
    std::string message;
    explicit AdFailedToLoadEventArgs(std::string text) : message(std::move(text)) {}
    std::string toString() const override { return "AdFailedToLoadEventArgs: " + message; }
};

}  // namespace hp::mobileads

namespace hp {

template <>
struct EnumNames<mobileads::AdPosition> {
    // A position added to the enum needs its own entry here; the list does not follow by itself.
    static constexpr std::pair<std::string_view, mobileads::AdPosition> list[] = {
        {"top", mobileads::AdPosition::top},
        {"bottom", mobileads::AdPosition::bottom},
        {"topLeft", mobileads::AdPosition::topLeft},
        {"topRight", mobileads::AdPosition::topRight},
        {"bottomLeft", mobileads::AdPosition::bottomLeft},
        {"bottomRight", mobileads::AdPosition::bottomRight},
        {"center", mobileads::AdPosition::center}};
};

}  // namespace hp
