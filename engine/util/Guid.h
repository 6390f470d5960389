#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit identifier, bytes in the order they are written.
class Guid {
public:
    // All zeros.
    Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

    // A random (version 4) GUID from Randomness::Key128, so a seeded run makes the same ones.
    static Guid NewGuid();
    // Reads the 8-4-4-4-12 hex form, either case; empty when it is not one.
    static std::optional<Guid> Parse(std::string_view text);

    const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }
    bool IsEmpty() const;
    // Lower-case 8-4-4-4-12, e.g. "0f8fad5b-d9cb-469f-a165-70867728950e".
    std::string ToString() const;

    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace engine
