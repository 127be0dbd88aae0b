#pragma once
#include <cstddef>
#include <functional>

namespace hp::tools {

// Runs job(0) .. job(count − 1) on all cores; the first exception stops the
// remaining jobs and is rethrown here.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace hp::tools
