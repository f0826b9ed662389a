/*
 * Keeps one process-wide list of layer names in which a name's position is its drawing rank;
 * looking up a new name adds it.
 */
#include "engine/Sorting.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
} // namespace

int SortingLayers::IndexOf(const std::string& name) {
    auto& layers = Layers();
    if (name.empty()) return 0;
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    layers.push_back(name);
    return static_cast<int>(layers.size()) - 1;
}

void SortingLayers::Define(const std::vector<std::string>& names) {
    auto& layers = Layers();
    // "Default" stays at 0, the index an empty name gets; other indexes handed out earlier may now
    // mean another layer.
    layers.assign(1, "Default");
    for (auto& n : names)
        if (n != "Default") layers.push_back(n);
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

} // namespace engine
