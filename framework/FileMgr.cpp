/*
 * Loads a text resource whole and cuts it at each separator.
 */
#include "framework/FileMgr.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>

std::vector<std::string> FileMgr::ReadResourcesFile(std::string_view path, char separator) {
    std::vector<std::string> lines;
    auto text = engine::Files::ReadResourceText(std::string(path));
    if (!text) {
        engine::Log::Error("FileMgr", "missing text resource \"" + std::string(path) + "\"");
        return lines;
    }
    size_t start = 0;
    for (;;) {
        const size_t end = text->find(separator, start);
        // The remainder is added even when empty: "a\nb\n" gives "a", "b" and "", and the removal
        // below then drops that last entry. An empty text ends as an empty list in the same way.
        if (end == std::string::npos) {
            lines.push_back(text->substr(start));
            break;
        }
        lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    if (auto empty = std::find(lines.begin(), lines.end(), std::string()); empty != lines.end())
        lines.erase(empty);
    return lines;
}
