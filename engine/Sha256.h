#pragma once
// SHA-256 digests and the 128-bit version hash of a bundle (the first 16 bytes of the SHA-256 of
// the bundle file, written as 32 lower-case hex digits).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);
std::string Sha256Hex(std::string_view data);

class Hash128 {
public:
    Hash128() = default;
    // Exactly 32 hex digits (either case); anything else (blanks, signs, other lengths) is refused.
    static std::optional<Hash128> Parse(std::string_view text);
    // The version hash of a file's bytes.
    static Hash128 Of(std::string_view data);

    std::string ToString() const; // 32 lower-case hex digits
    bool IsZero() const;
    const std::array<uint8_t, 16>& Bytes() const { return m_bytes; }
    bool operator==(const Hash128& o) const = default;

private:
    std::array<uint8_t, 16> m_bytes{};
};

} // namespace engine
