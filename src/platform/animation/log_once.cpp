/*
 * Passes a text to the log only when its key is new.
 */
#include "platform/animation/log_once.h"

#include "platform/log.h"

namespace hp {

void LogOnce::write(const std::string& key, std::string_view text) {
    if (said_.insert(key).second) Debug::log(text);
}

}  // namespace hp
