#pragma once
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hp {

// One stored preference. Kept as its raw 32 bits so a float comes back
// bit-exact (NaN, -0 and denormals included).
struct ProfileValue {
    enum class Kind : std::uint8_t { Int = 0, Float = 1 };

    Kind kind = Kind::Int;
    std::uint32_t bits = 0;

    static ProfileValue ofInt(std::int32_t value) { return {Kind::Int, std::bit_cast<std::uint32_t>(value)}; }
    static ProfileValue ofFloat(float value) { return {Kind::Float, std::bit_cast<std::uint32_t>(value)}; }
    std::int32_t asInt() const { return std::bit_cast<std::int32_t>(bits); }
    float asFloat() const { return std::bit_cast<float>(bits); }
    bool operator==(const ProfileValue&) const = default;
};

struct ProfileEntry {
    std::string key;
    ProfileValue value;
};

struct ProfileChange {
    std::string_view key;
    ProfileValue value;
};

// Where a profile lives between runs.
class ProfileBackend {
public:
    virtual ~ProfileBackend() = default;
    // Everything stored; called once when the profile opens.
    virtual std::vector<ProfileEntry> load() = 0;
    // Stores the changes in one transaction; on failure says why and stores none.
    virtual std::optional<std::string> write(std::span<const ProfileChange> changes) = 0;
};

// Keeps the profile for the life of the object only; for tests and tools.
class InMemoryProfileBackend final : public ProfileBackend {
public:
    std::vector<ProfileEntry> load() override;
    std::optional<std::string> write(std::span<const ProfileChange> changes) override;

private:
    std::unordered_map<std::string, ProfileValue> stored_;
};

}  // namespace hp
