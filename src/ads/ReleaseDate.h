#pragma once
#include <string_view>

#include "platform/date_time.h"

namespace hp {

// Midnight of the designer's release date. A day, month and year that are not
// on the calendar are logged once and read as no release date at all, so
// every date counts as after it.
DateTime releaseDateOf(int year, int month, int day, std::string_view owner);

}  // namespace hp
