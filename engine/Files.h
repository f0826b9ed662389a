#pragma once
// The folders the game reads and writes: the persistent data folder (the player's store, caches),
// the read-only streaming-assets folder (the built bundles) and the built-in text resources.
#include <optional>
#include <string>

namespace engine {

class Files {
public:
    // Persistent data folder: --data-dir, else $XDG_DATA_HOME/solitaire, else ~/.local/share/solitaire.
    static void SetDataDir(const std::string& dir);
    static const std::string& DataDir();
    // Streaming assets: <program folder>/streaming-assets unless set.
    static void SetStreamingAssetsDir(const std::string& dir);
    static const std::string& StreamingAssetsDir();
    // Built-in text resources: <program folder>/resources unless set; a resource "win" is the
    // file "win.txt" there, else "win.json", else "win" without an extension.
    static void SetResourcesDir(const std::string& dir);
    static const std::string& ResourcesDir();
    static std::optional<std::string> ReadResourceText(const std::string& name);

    // The folder of the running program.
    static std::string ProgramDir();
    static std::string Join(const std::string& a, const std::string& b);

    static bool Exists(const std::string& path);
    static bool EnsureDir(const std::string& dir);

    // The most bytes ReadFile takes unless the caller gives its own limit: every file the game
    // reads whole (settings, lists, records, pictures) is far smaller.
    static constexpr size_t kMaxReadBytes = size_t(32) << 20;
    // The whole content of a regular file. Nothing for a missing file; nothing and an error line
    // for anything else that is not a regular file (a FIFO, a device, a folder) or one larger than
    // maxBytes, both found before a byte is read, so such a file neither blocks nor fills memory.
    static std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = kMaxReadBytes);
    // Whether the path is a regular file (links followed) of at most maxBytes.
    static bool IsReadableFile(const std::string& path, size_t maxBytes = kMaxReadBytes);
    // Writes to a temporary file of a name no other write uses (several processes may write the
    // same target), flushes it to disk and renames it over the target.
    static bool WriteFileAtomic(const std::string& path, const std::string& data);
    // The temporary file names WriteFileAtomic uses for a target begin with this.
    static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }
    static bool Remove(const std::string& path);
};

} // namespace engine
