#include "engine/Files.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string g_dataDir;
std::string g_streamingDir;
std::string g_resourcesDir;

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Join(xdg, "solitaire");
    if (const char* home = std::getenv("HOME"); home && *home)
        return Files::Join(Files::Join(home, ".local/share"), "solitaire");
    return Files::Join(fs::temp_directory_path().string(), "solitaire");
}
} // namespace

std::string Files::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return (fs::path(a) / b).string();
}

std::string Files::ProgramDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec).string();
    return exe.parent_path().string();
}

void Files::SetDataDir(const std::string& dir) {
    g_dataDir = dir;
}

const std::string& Files::DataDir() {
    if (g_dataDir.empty()) g_dataDir = DefaultDataDir();
    EnsureDir(g_dataDir);
    return g_dataDir;
}

void Files::SetStreamingAssetsDir(const std::string& dir) {
    g_streamingDir = dir;
}

const std::string& Files::StreamingAssetsDir() {
    if (g_streamingDir.empty()) g_streamingDir = Join(ProgramDir(), "streaming-assets");
    return g_streamingDir;
}

void Files::SetResourcesDir(const std::string& dir) {
    g_resourcesDir = dir;
}

const std::string& Files::ResourcesDir() {
    if (g_resourcesDir.empty()) g_resourcesDir = Join(ProgramDir(), "resources");
    return g_resourcesDir;
}

std::optional<std::string> Files::ReadResourceText(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::Error("files", "refused resource name: " + name);
        return std::nullopt;
    }
    for (const std::string& candidate : {Join(ResourcesDir(), name + ".txt"),
                                         Join(ResourcesDir(), name + ".json"), Join(ResourcesDir(), name)}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return ReadFile(candidate);
    }
    return std::nullopt;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::EnsureDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("files", "cannot create folder " + dir + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::string> Files::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool Files::WriteFileAtomic(const std::string& path, const std::string& data) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("files", "cannot write " + path);
        return false;
    }
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            Log::Error("files", "write failed: " + path);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::Error("files", "cannot replace " + path);
        return false;
    }
    return true;
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

} // namespace engine
