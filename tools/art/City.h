#pragma once
// The journey's cities: the look of one city as cities.json gives it, and its landmark.
#include "Art.h"

#include <string>
#include <vector>

namespace art {

struct FlagLook {
    std::string kind;
    std::vector<Col> colors;
};

struct CityLook {
    std::string templateName, mainAb, bgAb, landmark, country;
    std::string roofs = "gable"; // the houses' roofs: gable, flat or stepped
    int package = 1;
    Col skyTop, skyBottom, ground, buildings, accent, backTop, backBottom;
    Col body, trim; // the landmark's own material and its trim
    bool night = false, water = false;
    unsigned seed = 1;
    const FlagLook* flag = nullptr; // the country's flag
};

// A small deterministic generator, so a recipe always draws the same houses.
struct Rng {
    unsigned s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float((s >> 8) & 0xFFFF) / 65535.f;
    }
};

// A flag of 66 x 44 units.
Image Flag(const FlagLook& f);

// Where a landmark stands: the half width it covers (the houses in front leave it free).
struct LandmarkPlace {
    float halfWidth = 0;
};

// The landmarks by name (see cities.md).
const std::vector<std::string>& LandmarkNames();
// Draws the city's landmark standing on base (y grows downwards), centred at cx, about h high,
// with the country's flag flying from it.
LandmarkPlace DrawLandmark(Image& img, const CityLook& c, float cx, float base, float h);

} // namespace art
