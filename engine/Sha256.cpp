/*
 * Computes SHA-256 through OpenSSL's EVP interface and turns digests into hex text. Hash128::Of
 * keeps the first half of a digest, and ToString and Parse carry that half to text and back, so
 * parsing the text of a hash gives an equal hash. Nothing is kept between calls.
 */
#include "engine/Sha256.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {
const char kHex[] = "0123456789abcdef";

std::string ToHex(const uint8_t* bytes, size_t count) {
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 15]);
    }
    return out;
}

// Gives -1 for a character that is no hex digit, which makes Parse refuse the whole text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Sha256Digest Sha256(std::string_view data) {
    Sha256Digest digest{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    // The chain stops at the first step that fails. A failure gives an all-zero digest, not a
    // partly written one, and Hash128::Of then returns a hash for which IsZero is true.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size()) {
        digest.fill(0);
    }
    return digest;
}

std::string Sha256Hex(std::string_view data) {
    auto digest = Sha256(data);
    return ToHex(digest.data(), digest.size());
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 hash;
    for (size_t i = 0; i < 16; ++i) {
        int hi = HexValue(text[2 * i]);
        int lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // High digit first: "a7" gives 10 << 4 | 7 = 167.
        hash.m_bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return hash;
}

Hash128 Hash128::Of(std::string_view data) {
    auto digest = Sha256(data);
    Hash128 hash;
    std::copy_n(digest.begin(), 16, hash.m_bytes.begin());
    return hash;
}

std::string Hash128::ToString() const {
    return ToHex(m_bytes.data(), m_bytes.size());
}

bool Hash128::IsZero() const {
    return std::all_of(m_bytes.begin(), m_bytes.end(), [](uint8_t b) { return b == 0; });
}

} // namespace engine
