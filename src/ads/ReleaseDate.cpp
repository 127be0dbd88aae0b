/*
 * Builds a DateTime from year, month and day, and falls back to a default-constructed one when the
 * constructor throws std::invalid_argument.
 */
#include "ads/ReleaseDate.h"

#include <stdexcept>
#include <string>

#include "platform/log.h"

namespace hp {

DateTime releaseDateOf(int year, int month, int day, std::string_view owner) {
    try {
        return DateTime(year, month, day);
    } catch (const std::invalid_argument& e) {
        Debug::log(std::string(owner) + ": the release date is " + e.what());
        return DateTime();
    }
}

}  // namespace hp
