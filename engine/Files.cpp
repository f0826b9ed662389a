/*
 * Finds the folders the program uses and reads and writes whole files in them. Each folder is a
 * global that is filled with its default on first use unless a setter came earlier. Reads go
 * through one opening routine that checks the type and size on the open descriptor, and writes go
 * to a temporary file that is renamed over the target. Failures come back as false or an empty
 * optional, and most leave a line in the log.
 */
#include "engine/Files.h"

#include "engine/Log.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string g_dataDir;
std::string g_streamingDir;
std::string g_resourcesDir;

// A variable that is set but empty counts as unset, so the next choice is tried.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Join(xdg, "solitaire");
    if (const char* home = std::getenv("HOME"); home && *home)
        return Files::Join(Files::Join(home, ".local/share"), "solitaire");
    return Files::Join(fs::temp_directory_path().string(), "solitaire");
}
} // namespace

// An absolute second part replaces the first, as the path operator does: joining "a" and "/b"
// gives "/b".
std::string Files::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return (fs::path(a) / b).string();
}

std::string Files::ProgramDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the working directory stands in for the program folder.
    if (ec) return fs::current_path(ec).string();
    return exe.parent_path().string();
}

void Files::SetDataDir(const std::string& dir) {
    g_dataDir = dir;
}

// The reference is to the global itself, so a later SetDataDir changes what the holder sees. The
// folder is checked on each call, so one deleted during the run is created again; if that fails
// the path is returned all the same.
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
    // Keeps the lookup inside the resources folder: Join would let an absolute name replace the
    // folder. The test is for two dots anywhere, so a name such as "a..b" is refused too.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::Error("files", "refused resource name: " + name);
        return std::nullopt;
    }
    for (const std::string& candidate : {Join(ResourcesDir(), name + ".txt"),
                                         Join(ResourcesDir(), name + ".json"), Join(ResourcesDir(), name)}) {
        std::error_code ec;
        // The first candidate that exists decides. If it cannot be read, the result is empty and
        // the later ones are not tried.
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
    // The return value of create_directories is also false for a folder that already exists, so
    // only the error code tells a failure.
    if (ec) {
        Log::Error("files", "cannot create folder " + dir + ": " + ec.message());
        return false;
    }
    return true;
}

namespace {
// Opens a file for reading without waiting (a FIFO without a writer would block an ordinary open);
// the descriptor, or -1 with the reason. A missing file gives an empty reason.
int OpenRegular(const std::string& path, size_t maxBytes, struct stat& st, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means that a parent in the path is a plain file, so the file asked for is just
        // as missing as with ENOENT.
        why = error == ENOENT || error == ENOTDIR ? std::string() : std::strerror(error);
        return -1;
    }
    // Asking the descriptor and not the path means the checks hold for the very file that is read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = std::to_string(static_cast<long long>(st.st_size)) + " bytes, over the limit of " +
              std::to_string(maxBytes);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

std::atomic<unsigned> g_writeNumber{0};

// Temporary files of writes that never ended (the program was killed) are removed once they are
// this old; a write in progress, in this process or another, is far younger.
constexpr auto kStaleTemporaryAge = std::chrono::hours(1);

// Looks in the target's own folder for names that begin with its temporary prefix. A folder or
// time that cannot be read is passed over silently, since this is only tidying.
void RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code timeError;
        auto written = fs::last_write_time(it->path(), timeError);
        if (!timeError && now - written > kStaleTemporaryAge) fs::remove(it->path(), timeError);
    }
}
} // namespace

bool Files::IsReadableFile(const std::string& path, size_t maxBytes) {
    struct stat st {};
    std::string why;
    int fd = OpenRegular(path, maxBytes, st, why);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<std::string> Files::ReadFile(const std::string& path, size_t maxBytes) {
    struct stat st {};
    std::string why;
    int fd = OpenRegular(path, maxBytes, st, why);
    if (fd < 0) {
        if (!why.empty()) Log::Error("files", "not read: " + path + " (" + why + ")");
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any byte arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        // The size checked at opening can be out of date if another process appends, so the limit
        // is tested again before each piece is added.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            why = "it grew over the limit of " + std::to_string(maxBytes) + " bytes while being read";
            ok = false;
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) {
        Log::Error("files", "not read: " + path + " (" + why + ")");
        return std::nullopt;
    }
    return out;
}

bool Files::WriteFileAtomic(const std::string& path, const std::string& data) {
    // A name of its own for every write: another process writing the same target (two data
    // folders sharing a cloud folder) never opens, truncates or renames this one.
    std::string tmp;
    int fd = -1;
    // O_EXCL makes the open fail if the name is taken, and only that failure is worth another
    // name. Any other, such as a missing folder, ends the loop at once.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(++g_writeNumber) +
              "-" + std::to_string(std::random_device{}() & 0xffffff);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("files", "cannot write " + path);
        return false;
    }
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A partly written temporary is deleted here, and the target still has its old content.
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            Log::Error("files", "write failed: " + path);
            return false;
        }
        // A write may take fewer bytes than offered; the next round continues from this offset.
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file. The descriptor is closed even when the flush failed.
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // Both names are in the same folder, so the rename replaces the target in one step and a
    // reader finds either the old content or the new.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::Error("files", "cannot replace " + path);
        return false;
    }
    RemoveStaleTemporaries(path);
    return true;
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    // Also false when there was nothing to remove.
    return fs::remove(path, ec);
}

} // namespace engine
