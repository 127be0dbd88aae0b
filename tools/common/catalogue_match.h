#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hp::tools {

// Throws std::runtime_error naming every name that one side has and the
// other lacks, and every name made twice.
void requireSameNames(const std::vector<std::string>& catalogue, const std::vector<std::string>& made, std::string_view what);

}  // namespace hp::tools
