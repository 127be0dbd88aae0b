#pragma once
#include <string_view>

namespace hp {

// Game-facing view of the current engine's profile store.
struct PlayerPrefs {
    static int getInt(std::string_view key);
    static int getInt(std::string_view key, int defaultValue);
    static void setInt(std::string_view key, int value);
    static float getFloat(std::string_view key, float defaultValue);
    static void setFloat(std::string_view key, float value);
    static bool hasKey(std::string_view key);
};

}  // namespace hp
