#pragma once
// Named sorting layers, drawn in the order they were registered ("Default" is always first).
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Position of the layer; an unknown name is appended after the known ones.
    static int IndexOf(const std::string& name);
    // Replaces the layer order (the names after "Default").
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& Names();
};

// What decides the drawing order of a renderer or a canvas: layer first, then order.
struct SortKey {
    int layer = 0;
    int order = 0;
    auto operator<=>(const SortKey&) const = default;
};

} // namespace engine
