#pragma once
// Pictures downloaded from web addresses, kept as files in "<data folder>/WebCache/" so that the
// next display of an address reads the local file. A file is named by the decimal text of a 32-bit
// hash of its address.
#include <cstdint>
#include <string>
#include <string_view>

class WebCache {
public:
    // The shared cache; made on first use, which also makes its folder.
    static WebCache* ShareInstance();
    // Forgets the shared cache (a new data folder, tests).
    static void Reset();

    // The hash of an address over its UTF-16 code units (see the file naming above).
    static int32_t AddressHash(std::string_view utf8Address);

    const std::string& path() const { return m_path; }
    std::string GetFilePath(std::string_view address) const;
    std::string GetFileURL(std::string_view address) const { return "file://" + GetFilePath(address); }
    bool IsCached(std::string_view address) const;
    void RemoveCached(std::string_view address) const;
    bool CacheBytes(std::string_view address, const std::string& bytes) const;

private:
    explicit WebCache(std::string path) : m_path(std::move(path)) {}
    std::string m_path;
};
