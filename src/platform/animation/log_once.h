#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

namespace hp {

// Writes each complaint once: a script that misuses an animator every frame
// must not flood the log.
class LogOnce {
public:
    void write(const std::string& key, std::string_view text);

private:
    std::unordered_set<std::string> said_;
};

}  // namespace hp
