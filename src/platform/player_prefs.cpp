/*
 * Forwards every static call to the profile store of the engine that is current at that moment and
 * keeps no state here. A value that was set reads back at once, but reaches the backend only when
 * the store next writes.
 */
#include "platform/player_prefs.h"

#include "platform/engine.h"
#include "platform/profile_store.h"

namespace hp {

int PlayerPrefs::getInt(std::string_view key) { return Engine::current().profile().getInt(key); }
int PlayerPrefs::getInt(std::string_view key, int defaultValue) {
    return Engine::current().profile().getInt(key, defaultValue);
}
void PlayerPrefs::setInt(std::string_view key, int value) { Engine::current().profile().setInt(key, value); }
float PlayerPrefs::getFloat(std::string_view key, float defaultValue) {
    return Engine::current().profile().getFloat(key, defaultValue);
}
void PlayerPrefs::setFloat(std::string_view key, float value) { Engine::current().profile().setFloat(key, value); }
bool PlayerPrefs::hasKey(std::string_view key) { return Engine::current().profile().hasKey(key); }

}  // namespace hp
