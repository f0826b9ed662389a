/*
 * Turns a web address into a file name through a 32-bit hash, then looks for, removes or writes
 * that file. The one instance lives in Shared(), and its folder path is fixed when ShareInstance
 * makes it. Files from earlier runs are found only while the hash stays the same, so a change to
 * AddressHash or ToUtf16 orphans them.
 */
#include "framework/WebCache.h"

#include "engine/Files.h"

#include <memory>

namespace {
std::unique_ptr<WebCache>& Shared() {
    static std::unique_ptr<WebCache> shared;
    return shared;
}

// The UTF-16 code units of a UTF-8 text (a malformed byte counts as one unit of its own value).
std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = (c & 0x07u) << 18 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12 |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        }
        if (cp >= 0x10000) {
            // Above 0xFFFF a code point takes two units: 0x1F600 leaves 0xF600, which gives 0xD83D
            // and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += n;
    }
    return out;
}
} // namespace

WebCache* WebCache::ShareInstance() {
    auto& shared = Shared();
    if (!shared) {
        shared.reset(new WebCache(engine::Files::DataDir() + "/WebCache/"));
        engine::Files::EnsureDir(shared->m_path);
    }
    return shared.get();
}

// Pointers handed out by ShareInstance dangle after this; fetch the instance again.
void WebCache::Reset() {
    Shared().reset();
}

int32_t WebCache::AddressHash(std::string_view utf8Address) {
    std::u16string units = ToUtf16(utf8Address);
    uint32_t h1 = 5381, h2 = 5381;
    // Even units feed h1 and odd units h2, and a zero unit ends the text. For "a" h1 becomes
    // 177573 ^ 97 = 177604, h2 stays 5381, and the wrapped sum is 372029373.
    for (size_t i = 0; i < units.size(); i += 2) {
        if (units[i] == 0) break;
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

std::string WebCache::GetFilePath(std::string_view address) const {
    return m_path + std::to_string(AddressHash(address));
}

bool WebCache::IsCached(std::string_view address) const {
    return engine::Files::Exists(GetFilePath(address));
}

void WebCache::RemoveCached(std::string_view address) const {
    std::string file = GetFilePath(address);
    if (engine::Files::Exists(file)) engine::Files::Remove(file);
}

bool WebCache::CacheBytes(std::string_view address, const std::string& bytes) const {
    // Made again here, as the folder may have gone since ShareInstance made it.
    engine::Files::EnsureDir(m_path);
    return engine::Files::WriteFileAtomic(GetFilePath(address), bytes);
}
