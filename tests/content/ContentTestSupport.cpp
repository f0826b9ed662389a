/*
 * Builds the fixtures of the content tests: a bundle is a zip of asset files led by a manifest
 * that names them, and its sprites are PNG images written chunk by chunk. MakeBundle gathers the
 * entries and passes them to MakeZip, which writes the archive into a temporary folder of its own
 * and returns the bytes read back from it. PngSize reads the two header fields that MakePng
 * writes, so sizes can be checked without decoding an image. The helpers share no state and can be
 * called in any order.
 */
#include "ContentTestSupport.h"
#include "TestSupport.h"

#include <nlohmann/json.hpp>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace contenttest {

TempDir::TempDir() {
    std::random_device rd;
    // create_directory returns false for a name already taken as well as for an error, so both
    // lead to a new random name; a hundred misses in a row end in the exception.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("solitaire-content-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            m_path = p.string();
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload does not throw on a file system error; an exception leaving a
    // destructor would end the program.
    fs::remove_all(m_path, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream creates files but no folders, so missing parents have to exist before it opens.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    TempDir dir;
    std::string path = dir.File("bundle.zip");
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("zip_open");
    for (auto& [name, bytes] : entries) {
        // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
        // entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        // Once added, the source belongs to the archive; after a failed add it is still ours to
        // free.
        if (zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) zip_source_free(src);
    }
    if (zip_close(z) != 0) {
        // A failed zip_close leaves the archive open, and zip_discard frees it without writing.
        zip_discard(z);
        throw std::runtime_error("zip_close");
    }
    return ReadFile(path);
}

namespace {
void PutU32(std::string& s, uint32_t v) {
    // Highest byte first, the order PNG uses: 258 becomes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<char>((v >> shift) & 0xff));
}
void Chunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // The length counts the data alone, but the checksum covers type and data together.
    std::string body = std::string(type, 4) + data;
    out += body;
    PutU32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}
} // namespace

std::string MakePng(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    Chunk(png, "IHDR", ihdr);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with a filter byte, 0 for none: a 2 x 3 image gives 3 * (1 + 2 * 4) = 27
        // raw bytes.
        raw.push_back(0);
        for (int x = 0; x < width; ++x)
            raw += std::string("\x20\x80\xc0\xff", 4);
    }
    // The bound is the worst case; compress then sets size to the length really used, and the
    // resize below cuts the rest.
    uLongf size = compressBound(raw.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             raw.size());
    packed.resize(size);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

std::pair<int, int> PngSize(const std::string& b) {
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto u32 = [&](size_t at) {
        return static_cast<int>(static_cast<uint8_t>(b[at]) << 24 | static_cast<uint8_t>(b[at + 1]) << 16 |
                                static_cast<uint8_t>(b[at + 2]) << 8 | static_cast<uint8_t>(b[at + 3]));
    };
    return {u32(16), u32(20)};
}

std::string MakeBundle(const BundleSpec& spec) {
    nlohmann::json assets = nlohmann::json::array();
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto& [name, text] : spec.texts) {
        assets.push_back({{"name", name}, {"kind", "text"}, {"file", name + ".json"}});
        entries.emplace_back(name + ".json", text);
    }
    for (auto& [name, size] : spec.sprites) {
        assets.push_back({{"name", name}, {"kind", "sprite"}, {"file", name + ".png"}});
        entries.emplace_back(name + ".png", MakePng(size.first, size.second));
    }
    nlohmann::json manifest = {{"format", 1}, {"name", spec.name}, {"assets", assets}};
    // The manifest can be written only after the loops have listed the assets, yet it goes to the
    // front of the archive.
    entries.insert(entries.begin(), {"bundle.json", manifest.dump()});
    return MakeZip(entries);
}

std::string BinaryDir() {
#ifdef SOLITAIRE_BINARY_DIR_PATH
    return SOLITAIRE_BINARY_DIR_PATH;
#else
    // Without the build's definition the test program lies in "<build>/tests".
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path().string();
#endif
}

std::string SourceDir() {
    return testsupport::SourceDir();
}

} // namespace contenttest
