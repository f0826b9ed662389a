/*
 * Gathers finished sprites and packs them into one PNG with a JSON list of where each lies. Add
 * just stores the image and its border; the placing, drawing and writing happen in Save, which
 * leaves the stored items unchanged. The output pair has the form that bundle_packer reads as a
 * sprite sheet.
 */
#include "Art.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace art {

std::string FontPath(const std::string& file) {
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"}) {
        std::string p = std::string(dir) + file;
        if (std::filesystem::exists(p)) return p;
    }
    // Returned even though nothing was found; opening it then fails and RenderText gives an empty
    // mask.
    return "/usr/share/fonts/truetype/dejavu/" + file;
}

void SheetBuilder::Add(const std::string& sprite, Image image, std::vector<int> border) {
    m_items.push_back({sprite, std::move(image), std::move(border)});
}

bool SheetBuilder::Save(const std::string& folder) const {
    // Shelf packing, tallest first, with a gap so bilinear sampling never bleeds between sprites.
    constexpr int gap = 2;
    std::vector<size_t> order(m_items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return m_items[a].image.PixelH() > m_items[b].image.PixelH();
    });
    int width = m_width;
    // A sprite wider than the sheet widens it, so every sprite fits on a shelf of its own.
    for (auto& item : m_items)
        width = std::max(width, item.image.PixelW() + 2 * gap);
    std::vector<std::pair<int, int>> at(m_items.size());
    int x = gap, y = gap, shelf = 0;
    for (size_t i : order) {
        const Image& img = m_items[i].image;
        // With width 100 and two sprites 50 wide, the first sits at 2 and moves x to 54; 54 + 50 +
        // 2 is over 100, so the second opens a new shelf.
        if (x + img.PixelW() + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        // Stored under the original index, so the frames keep the order of adding.
        at[i] = {x, y};
        x += img.PixelW() + gap;
        shelf = std::max(shelf, img.PixelH());
    }
    int height = y + shelf + gap;
    Image sheet(width, height, 1);
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        // pixel for pixel: a sprite made at twice the pixels keeps them
        const int density = item.image.Density();
        // Draw divides by the sprite's density, so passing it as the scale gives exactly 1 at
        // density 2, and the straight copy is used.
        sheet.Draw(item.image, float(at[i].first), float(at[i].second), float(density));
        nlohmann::ordered_json f = {
            {"name", item.name},
            {"rect", {at[i].first, at[i].second, item.image.PixelW(), item.image.PixelH()}}};
        if (item.border.size() == 4) {
            std::vector<int> border = item.border; // given in units
            for (int& b : border)
                b *= density;
            f["border"] = border;
        }
        if (density != 1) f["ppu"] = 100 * density;
        frames.push_back(f);
    }
    std::filesystem::create_directories(folder);
    if (!sheet.SavePng(folder + "/" + m_name + ".png")) return false;
    std::ofstream out(folder + "/" + m_name + ".sheet.json");
    out << nlohmann::ordered_json{{"image", m_name + ".png"}, {"frames", frames}}.dump(1) << "\n";
    return static_cast<bool>(out);
}

} // namespace art
