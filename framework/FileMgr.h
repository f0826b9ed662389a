#pragma once
// Built-in text resources read as lists of lines (the deal lists "win", "easy", "challenge").
#include <string>
#include <string_view>
#include <vector>

class FileMgr {
public:
    // The resource's text split at the separator, with the first empty entry removed (only the
    // first; later empty entries stay). A missing resource gives an empty list and an error line.
    static std::vector<std::string> ReadResourcesFile(std::string_view path, char separator = '\n');
};
