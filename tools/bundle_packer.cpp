// Packs every bundle folder of the sources into a bundle file of the output folder and writes the
// hash list "hashs.json" (bundle name -> version hash).
//
//   bundle_packer --out DIR --src DIR [--src DIR...]
//
// A bundle's files are the union of "<src>/<bundle>/" over every source folder (a later source may
// add files, not replace them). Inside a bundle folder:
//   *.json, *.txt       text assets (JSON is checked to parse)
//   *.png               sprites; "<stem>.sprite.json" next to one adds {"border": [l,t,r,b], "pivot": [x,y]}
//   <stem>.sheet.json   a sprite sheet: {"image": "<file>.png", "frames": [{"name", "rect": [x,y,w,h]...}]};
//                       its image is part of the sheet, not a sprite of its own
//   *.wav, *.ogg        audio clips
//   templates.json      template assets: [{"name": ..., "template": ...}]
//   *.md, dot files     notes, not packed
//   anything else       bytes
// An asset is named after its file without the extension. Output files are rewritten only when
// their bytes change, so the build stays incremental and the hashes stable.
#include "engine/Sha256.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

struct SourceFile {
    std::string entry; // path inside the bundle
    fs::path path;     // file on disk
};

// Ends the program at once with status 1. Bundles written before stay in place, and the hash list,
// which main writes last, keeps its former content.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "bundle_packer: " << message << "\n";
    std::exit(1);
}

// Binary mode keeps the bytes exact, which the comparison in WriteIfChanged and the hashes need.
// An empty file gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Drops the folders and the last extension: "ui/a.b.png" gives "a.b". A name whose only dot comes
// first is kept whole.
std::string StemOf(const std::string& entry) {
    std::string base = fs::path(entry).filename().string();
    auto dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// Owns the bytes of the bundle; WriteZip only points into it, so it has to outlive that call.
struct Packed {
    ordered_json manifest;
    std::vector<std::pair<std::string, std::string>> files; // entry -> bytes
};

// Works in two passes over the files. The first reads the JSON files that describe others, the
// second turns the rest into assets. One pass would not do: "cards.png" sorts before
// "cards.sheet.json", so the image would be taken for a sprite before its sheet was known.
Packed BuildBundle(const std::string& name, const std::vector<SourceFile>& sources) {
    // Sorted by entry, which makes the order of the manifest and of the zip independent of how the
    // disk lists files. The pointers refer into sources.
    std::map<std::string, const SourceFile*> byEntry;
    for (auto& s : sources) {
        if (byEntry.count(s.entry)) Fail(name + ": " + s.entry + " comes from two source folders");
        byEntry[s.entry] = &s;
    }
    std::set<std::string> sheetImages;
    std::map<std::string, ordered_json> sheets, spriteExtras;
    ordered_json templates = ordered_json::array();
    for (auto& [entry, src] : byEntry) {
        std::string text;
        if (EndsWith(entry, ".sheet.json") || EndsWith(entry, ".sprite.json") ||
            fs::path(entry).filename() == "templates.json") {
            text = ReadAll(src->path);
            auto j = ordered_json::parse(text, nullptr, false);
            if (j.is_discarded()) Fail(name + ": " + entry + " is not valid JSON");
            if (EndsWith(entry, ".sheet.json")) {
                std::string stem = entry.substr(0, entry.size() - std::string(".sheet.json").size());
                // Without an "image" key, "cards.sheet.json" stands for "cards.png" in the same
                // folder.
                std::string image = j.value("image", fs::path(stem).filename().string() + ".png");
                std::string dir = fs::path(entry).parent_path().string();
                std::string imageEntry = dir.empty() ? image : dir + "/" + image;
                if (!byEntry.count(imageEntry)) Fail(name + ": sheet " + entry + " names a missing image");
                if (!j.contains("frames") || !j["frames"].is_array())
                    Fail(name + ": sheet " + entry + " has no frames");
                // The name in the sheet is relative to its own folder, but the manifest needs the
                // path inside the bundle: "cards.png" in "ui/cards.sheet.json" becomes
                // "ui/cards.png".
                j["image"] = imageEntry;
                sheetImages.insert(imageEntry);
                sheets[fs::path(stem).filename().string()] = j;
            } else if (EndsWith(entry, ".sprite.json")) {
                std::string stem = entry.substr(0, entry.size() - std::string(".sprite.json").size());
                // Filed under the image it describes, so the second pass can look it up by the
                // PNG's entry.
                spriteExtras[stem + ".png"] = j;
            } else {
                if (!j.is_array()) Fail(name + ": templates.json must be an array");
                for (auto& t : j) {
                    if (!t.is_object() || !t.contains("name") || !t["name"].is_string() ||
                        !t.contains("template") || !t["template"].is_string())
                        Fail(name + ": malformed entry in templates.json");
                    templates.push_back(
                        {{"name", t["name"]}, {"kind", "template"}, {"template", t["template"]}});
                }
            }
        }
    }

    Packed out;
    ordered_json assets = ordered_json::array();
    std::set<std::string> names;
    // Files, sheets, frames and templates share one set of names within a bundle, whatever their
    // kind or folder. "hero.png" and "hero.ogg" together therefore stop the build.
    auto addName = [&](const std::string& asset) {
        if (!names.insert(asset).second) Fail(name + ": two assets are named " + asset);
    };
    for (auto& [entry, src] : byEntry) {
        std::string file = fs::path(entry).filename().string();
        if (EndsWith(entry, ".sheet.json") || EndsWith(entry, ".sprite.json") || file == "templates.json")
            continue;
        std::string ext = Lower(fs::path(entry).extension().string());
        std::string bytes = ReadAll(src->path);
        std::string asset = StemOf(entry);
        // The image is packed without an asset or a name of its own. That leaves "cards" free for
        // the sheet, which usually shares its stem with the image.
        if (sheetImages.count(entry)) {
            out.files.emplace_back(entry, std::move(bytes));
            continue;
        }
        ordered_json a = {{"name", asset}};
        if (ext == ".json" || ext == ".txt") {
            if (ext == ".json" && ordered_json::parse(bytes, nullptr, false).is_discarded())
                Fail(name + ": " + entry + " is not valid JSON");
            a["kind"] = "text";
        } else if (ext == ".png") {
            // Compares the eight signature bytes that open a PNG; the image itself is not decoded.
            if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
                Fail(name + ": " + entry + " is not a PNG");
            a["kind"] = "sprite";
            if (auto it = spriteExtras.find(entry); it != spriteExtras.end()) {
                // Just these two keys are carried over; others in the file do not reach the
                // manifest.
                if (it->second.contains("border")) a["border"] = it->second["border"];
                if (it->second.contains("pivot")) a["pivot"] = it->second["pivot"];
            }
        } else if (ext == ".wav" || ext == ".ogg") {
            a["kind"] = "audio";
        } else {
            a["kind"] = "bytes";
        }
        a["file"] = entry;
        addName(asset);
        assets.push_back(a);
        out.files.emplace_back(entry, std::move(bytes));
    }
    // Sheets come after the files and templates after the sheets, so the order of assets in the
    // manifest is fixed.
    for (auto& [sheetName, j] : sheets) {
        addName(sheetName);
        ordered_json frames = ordered_json::array();
        for (auto& f : j["frames"]) {
            if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("rect"))
                Fail(name + ": sheet " + sheetName + " has a malformed frame");
            addName(f["name"].get<std::string>());
            frames.push_back(f);
        }
        assets.push_back({{"name", sheetName}, {"kind", "sheet"}, {"file", j["image"]}, {"frames", frames}});
    }
    for (auto& t : templates) {
        addName(t["name"].get<std::string>());
        assets.push_back(t);
    }
    // An ordered_json keeps its keys in the order of insertion, so equal input gives an equal
    // manifest text.
    out.manifest = {{"format", 1}, {"name", name}, {"assets", assets}};
    return out;
}

// Builds the archive in tmp and returns its bytes. The caller removes the file.
std::string WriteZip(const fs::path& tmp, const Packed& packed) {
    int err = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) Fail("cannot create " + tmp.string());
    // A fixed time stamp keeps the bytes (and so the hash) the same for the same content.
    const time_t stamp = 1577836800; // 2020-01-01
    std::string manifest = packed.manifest.dump(1);
    // Pointers avoid copying the contents. libzip does not copy the buffers either (the last
    // argument 0 leaves them ours) and reads them in zip_close, so manifest and packed must live
    // until then.
    std::vector<std::pair<std::string, const std::string*>> entries;
    entries.emplace_back("bundle.json", &manifest);
    for (auto& [entry, bytes] : packed.files)
        entries.emplace_back(entry, &bytes);
    for (auto& [entry, bytes] : entries) {
        zip_source_t* src = zip_source_buffer(z, bytes->data(), bytes->size(), 0);
        if (!src) Fail("cannot add " + entry);
        zip_int64_t index = zip_file_add(z, entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it is
            // still ours to free.
            zip_source_free(src);
            Fail("cannot add " + entry + ": " + zip_strerror(z));
        }
        std::string ext = Lower(fs::path(entry).extension().string());
        // PNG and Ogg data is compressed already, so deflating it again would cost time for next
        // to no gain.
        bool store = ext == ".png" || ext == ".ogg";
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 9);
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), stamp, 0);
    }
    // The file is really written here, so errors such as a full disk show up now. A failed close
    // leaves the archive open, and zip_discard frees it after the message has been copied out.
    if (zip_close(z) != 0) {
        std::string why = zip_strerror(z);
        zip_discard(z);
        Fail("cannot write " + tmp.string() + ": " + why);
    }
    return ReadAll(tmp);
}

// Returns true when the file was written. An equal file is left alone with its time stamp, so
// build steps that depend on it do not run again.
bool WriteIfChanged(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && ReadAll(path) == bytes) return false;
    // The new bytes go to a file beside the target and are renamed over it, so a reader does not
    // meet a half-written file. The block closes the stream before the rename, which flushes it.
    fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) Fail("cannot write " + tmp.string());
    }
    fs::rename(tmp, path, ec);
    if (ec) Fail("cannot write " + path.string());
    return true;
}

// Tells bundles from other files in the output folder. Bundles are written without an extension,
// so "hashs.json" is ruled out before any attempt to open it; the rest must be a zip holding
// "bundle.json".
bool IsOurBundle(const fs::path& file) {
    if (file.has_extension()) return false;
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!z) return false;
    bool ours = zip_name_locate(z, "bundle.json", 0) >= 0;
    // Closes the archive without writing anything back.
    zip_discard(z);
    return ours;
}

} // namespace

// Collects the files of each bundle over all sources, builds and hashes the bundles one by one,
// removes the ones no longer in the sources and writes the hash list at the end.
int main(int argc, char** argv) {
    fs::path outDir;
    std::vector<fs::path> srcDirs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option in last place has no value, fails this test and ends in the usage message.
        if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "--src" && i + 1 < argc)
            srcDirs.emplace_back(argv[++i]);
        else
            Fail("usage: bundle_packer --out DIR --src DIR [--src DIR...]");
    }
    if (outDir.empty() || srcDirs.empty()) Fail("usage: bundle_packer --out DIR --src DIR [--src DIR...]");

    std::map<std::string, std::vector<SourceFile>> bundles;
    for (auto& src : srcDirs) {
        std::error_code ec;
        // A source folder that does not exist is skipped. A bundle found only there counts as gone
        // and is removed from the output below.
        if (!fs::is_directory(src, ec)) continue;
        for (auto& dir : fs::directory_iterator(src)) {
            if (!dir.is_directory()) continue;
            std::string name = dir.path().filename().string();
            if (name.empty() || name[0] == '.') continue;
            // Folders of the same name in several sources add to one list. The entry is made even
            // for a folder without files, which gives a bundle with an empty asset list.
            auto& files = bundles[name];
            for (auto& f : fs::recursive_directory_iterator(dir.path())) {
                if (!f.is_regular_file()) continue;
                // generic_string uses forward slashes on every platform, as zip entry names
                // require.
                std::string rel = fs::relative(f.path(), dir.path()).generic_string();
                std::string base = f.path().filename().string();
                if (base[0] == '.' || Lower(f.path().extension().string()) == ".md") continue;
                files.push_back({rel, f.path()});
            }
        }
    }
    fs::create_directories(outDir);

    ordered_json hashes = ordered_json::object();
    int written = 0;
    for (auto& [name, files] : bundles) {
        std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.entry < b.entry; });
        Packed packed = BuildBundle(name, files);
        fs::path tmp = outDir / (name + ".zip.tmp");
        std::string bytes = WriteZip(tmp, packed);
        fs::remove(tmp);
        if (WriteIfChanged(outDir / name, bytes)) written++;
        // The hash covers the whole zip file, so any change in content, names or manifest gives a
        // new version. It is recorded for unchanged bundles as well, since the list is built
        // afresh each run.
        hashes[name] = engine::Hash128::Of(bytes).ToString();
    }
    // Bundles whose source folder is gone.
    for (auto& f : fs::directory_iterator(outDir)) {
        std::string base = f.path().filename().string();
        // A file goes only when its name matches no current bundle and it opens as one of ours, so
        // unrelated files in the output folder stay.
        if (f.is_regular_file() && !bundles.count(base) && IsOurBundle(f.path())) fs::remove(f.path());
    }
    WriteIfChanged(outDir / "hashs.json", hashes.dump(1) + "\n");
    std::cout << "bundle_packer: " << bundles.size() << " bundles (" << written << " rewritten) in "
              << outDir.string() << "\n";
    return 0;
}
