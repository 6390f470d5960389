#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sdk {

// SHA-256 and HMAC-SHA256, enough for the simulated store to sign and check its receipts.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest Hash(std::string_view data);
    static Digest Hmac(std::string_view key, std::string_view message);
    // Lower-case hex.
    static std::string Hex(const Digest& digest);
    // Compares in time that does not depend on where the texts differ.
    static bool SameText(std::string_view a, std::string_view b);
};

}  // namespace engine::sdk
