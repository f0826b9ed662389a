// The journey's cities: for every recipe of cities.json its scene layers and template, its full
// table background, its preview, background preview and card back (in the city packs), and the
// country flags.
#include "City.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace art {

namespace {

// Turns each recipe in cities.json into a CityLook and paints that city's pictures from it.
// WriteCityArt reads and checks the recipes and flags before it draws, so a recipe it rejects
// stops the run before an image is written. Each picture is then layered back to front: Sky covers
// the canvas, Skyline adds houses around the landmark, and the caller paints more ground below.
// Every CityLook points at its flag inside a map local to WriteCityArt, so that map must stay
// alive and unchanged while drawing goes on. Failed saves are gathered in one flag and do not stop
// the remaining files.
Col ParseColor(const nlohmann::json& j, const char* key) {
    std::string s = j.at(key).get<std::string>();
    // A missing key or a value that is not a string throws here too; WriteCityArt catches it and
    // reports the message.
    if (s.size() != 7 || s[0] != '#')
        throw std::runtime_error(std::string("bad colour for ") + key + ": " + s);
    // "#FF8000" loses its hash and is read in base 16, giving 0xFF8000.
    return Col::Hex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

void Box(Image& img, float x, float y, float w, float h, const Paint& p, float r = 0) {
    img.Fill(RoundRect(x, y, w, h, r), p, x - 2, y - 2, x + w + 2, y + h + 2);
}
void Shape(Image& img, const Sdf& s, const Paint& p, float x0, float y0, float x1, float y1) {
    img.Fill(s, p, x0 - 2, y0 - 2, x1 + 2, y1 + 2);
}

// The city's houses, landmark and water across a strip of width W standing on base.
void Skyline(Image& img, const CityLook& c, float W, float base, float h) {
    // The unsigned product wraps, which spreads neighbouring seeds far apart. Every width, height
    // and tint below comes from this one sequence, so adding or removing a Next() call changes all
    // the houses after it.
    Rng rng{c.seed * 2654435761u + 17};
    Col far = c.buildings.Lerp(c.skyBottom, 0.55f);
    // Starting at -10 and running past W leaves no bare edge. The step is 0.9 of the width, so far
    // houses overlap by a tenth. h must be above zero, or x would never advance.
    for (float x = -10; x < W + 10;) {
        float w = h * (0.18f + rng.Next() * 0.2f), hh = h * (0.25f + rng.Next() * 0.35f);
        Box(img, x, base - hh, w, hh, Solid(far));
        x += w * 0.9f;
    }
    // Painted between the two rows: it hides the far houses, and the near ones stand beside it.
    LandmarkPlace place = DrawLandmark(img, c, W * 0.5f, base, h);
    // The half width is in units of a hundredth of the height: 58 at h = 240 keeps 139.2 pixels
    // free on either side of the middle.
    const float keep = place.halfWidth * h / 100.f;
    for (float x = -10; x < W + 10;) {
        float w = h * (0.14f + rng.Next() * 0.16f), hh = h * (0.12f + rng.Next() * 0.22f);
        // A near house that would reach into the free strip is skipped whole. It has used two
        // random values by then, not the third one for its tint.
        if (x + w > W * 0.5f - keep && x < W * 0.5f + keep) {
            x += w;
            continue;
        }
        Col house = c.buildings.Scaled(0.85f + rng.Next() * 0.25f);
        Box(img, x, base - hh, w, hh, Solid(house));
        Col roof = c.accent.Scaled(0.8f);
        // Any value other than "flat" or "stepped" ends in the gable branch below.
        if (c.roofs == "flat") {
            Box(img, x - 1, base - hh - 2, w + 2, 3, Solid(house.Scaled(0.85f)));
        } else if (c.roofs == "stepped") {
            // A stepped gable: three steps up to a narrow top.
            for (int k = 0; k < 3; ++k) {
                // The steps are 0.76, 0.48 and 0.20 of the house's width. The extra half pixel of
                // height overlaps the part beneath, so no seam shows.
                float inset = w * (0.12f + k * 0.14f), rise = w * 0.12f;
                Box(img, x + inset, base - hh - rise * (k + 1), w - 2 * inset, rise + 0.5f, Solid(house));
            }
            // The cap reaches down to 0.35 w, just under the 0.36 w top of the third step, so it
            // does not float.
            Box(img, x + w * 0.42f, base - hh - w * 0.45f, w * 0.16f, w * 0.1f, Solid(roof));
        } else {
            Shape(img,
                  Polygon({{x - 2, base - hh}, {x + w / 2, base - hh - w * 0.35f}, {x + w + 2, base - hh}}),
                  Solid(roof), x - 2, base - hh - w * 0.4f, x + w + 2, base - hh);
        }
        Col window = c.night ? Col::Hex(0xFFE680) : c.skyTop.Scaled(0.7f);
        // Windows are 4 by 6 pixels on a grid of 9 by 12, and the limits keep them at least 2
        // pixels from the right wall and the base. By night about two thirds are lit. By day no
        // random value is drawn, so switching night on also changes the later houses.
        for (float wy = base - hh + 6; wy < base - 8; wy += 12)
            for (float wx = x + 4; wx < x + w - 6; wx += 9)
                if (!c.night || rng.Next() > 0.35f) Box(img, wx, wy, 4, 6, Solid(window));
        x += w + 2;
    }
    Box(img, -2, base, W + 4, h * 0.08f, Solid(c.ground));
    if (c.water) {
        float y = base + h * 0.08f;
        Box(img, -2, y, W + 4, h * 0.3f,
            Vertical(c.skyTop.Scaled(0.8f), c.skyTop.Scaled(0.5f), y, y + h * 0.3f));
        for (int i = 0; i < 8; ++i) {
            float wx = rng.Next() * W, wy = y + 6 + rng.Next() * h * 0.22f;
            img.Fill(Capsule({wx, wy}, {wx + 18, wy}, 1.2f), Solid({1, 1, 1, 0.5f}), wx - 3, wy - 3, wx + 22,
                     wy + 3);
        }
    }
}

void Sky(Image& img, const CityLook& c, float sunX, float sunY, float sunR) {
    // A distance of -1 everywhere counts as inside, so the whole canvas is painted. Sky therefore
    // has to come before anything else on the same image. The gradient reaches its lower colour at
    // 85% of the height.
    img.Fill([](float, float) { return -1.f; }, Vertical(c.skyTop, c.skyBottom, 0, float(img.H()) * 0.85f));
    if (c.night) {
        // The stars have a generator of their own, so their number can change without moving a
        // house in Skyline.
        Rng rng{c.seed + 99};
        for (int i = 0; i < 60; ++i) {
            float x = rng.Next() * img.W(), y = rng.Next() * img.H() * 0.5f;
            img.Fill(Circle(x, y, 0.8f + rng.Next()), Solid({1, 1, 1, 0.8f}), x - 3, y - 3, x + 3, y + 3);
        }
        img.Fill(Circle(sunX, sunY, sunR * 0.7f), Solid(Col::Hex(0xF4F0DC)), sunX - sunR, sunY - sunR,
                 sunX + sunR, sunY + sunR);
    } else {
        // By day the sun is a glow that fades to nothing at 1.8 times sunR; by night the moon is a
        // solid disc of 0.7 times sunR.
        img.Fill(Circle(sunX, sunY, sunR * 1.8f),
                 Radial(Col::Hex(0xFFF6C8, 0.9f), Col::Hex(0xFFF6C8, 0), sunX, sunY, sunR * 1.8f),
                 sunX - sunR * 2, sunY - sunR * 2, sunX + sunR * 2, sunY + sunR * 2);
    }
}

Image Cloud(int w, int h) {
    Image img(w, h);
    // All radii follow the height: at 56 pixels u is 14, and the three puffs measure 18.2, 23.8
    // and 16.8. The rounded bar joins them into a flat underside.
    float u = h / 4.f;
    img.Fill(Union(Union(Circle(w * 0.3f, h * 0.6f, u * 1.3f), Circle(w * 0.55f, h * 0.45f, u * 1.7f)),
                   Union(Circle(w * 0.78f, h * 0.62f, u * 1.2f),
                         RoundRect(w * 0.2f, h * 0.55f, w * 0.65f, u * 1.5f, u))),
             Vertical(Col{1, 1, 1, 0.95f}, Col{0.9f, 0.93f, 0.98f, 0.9f}, 0, float(h)));
    return img;
}

Image BigBackground(const CityLook& c) {
    const int W = 540, H = 960;
    Image img(W, H);
    Sky(img, c, W * 0.75f, H * 0.16f, 46);
    Skyline(img, c, W, H * 0.62f, 300);
    // The lower part where the columns lie: the ground darkened towards the bottom.
    Box(img, -2, H * 0.62f + 24, W + 4, H,
        Vertical(c.ground.Scaled(0.7f), c.ground.Scaled(0.35f), H * 0.62f, float(H)));
    // The factor runs from 0.90 at the top to 0.72 at the bottom. It comes last so that it acts on
    // the finished picture.
    img.Shade([&](float, float y) { return 0.72f + 0.18f * (1 - y / H); });
    return img;
}

Image Preview(const CityLook& c) {
    Image img(256, 200);
    Sky(img, c, 190, 50, 22);
    Skyline(img, c, 256, 150, 110);
    Box(img, -2, 150 + 9, 260, 60, Solid(c.ground.Scaled(0.8f)));
    Image framed(256, 200);
    // The rounded rectangle is painted with the finished picture as its colour source, which
    // rounds the corners. Clamping keeps samples on the border inside the 256 by 200 pixels.
    framed.Fill(RoundRect(0.5f, 0.5f, 255, 199, 14), [&](float x, float y) {
        return img.Pixel(std::clamp(int(x), 0, 255), std::clamp(int(y), 0, 199));
    });
    return framed;
}

Image Thumbnail(const Image& big, int w, int h, float radius) {
    Image scaled(w, h);
    // The scale follows the width alone: 120 / 540 makes the 960 rows about 213 high, so the
    // lowest 13 do not fit into a thumbnail of 200.
    scaled.Draw(big, 0, 0, float(w) / big.W());
    Image framed(w, h);
    framed.Fill(RoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, radius), [&](float x, float y) {
        return scaled.Pixel(std::clamp(int(x), 0, w - 1), std::clamp(int(y), 0, h - 1));
    });
    return framed;
}

Image CardBack(const CityLook& c) {
    Image img(kCardW, kCardH);
    Sdf card = RoundRect(0.5f, 0.5f, kCardW - 1.f, kCardH - 1.f, 12);
    img.Fill(card, Solid(Col::Hex(0xFFFFFF)));
    Sdf inner = RoundRect(8, 8, kCardW - 16.f, kCardH - 16.f, 8);
    img.Fill(inner, Vertical(c.backTop, c.backBottom, 8, kCardH - 8.f));
    // A small picture of the city inside an oval, on a pattern of diamonds.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 7; ++x) {
            // Odd rows shift by 12, half the spacing of 24. Cutting each diamond with the inner
            // panel keeps the pattern off the white border.
            float px = 14 + x * 24.f + (y % 2) * 12, py = 16 + y * 24.f;
            img.Fill(Intersect(Polygon({{px, py - 6}, {px + 6, py}, {px, py + 6}, {px - 6, py}}), inner),
                     Solid({1, 1, 1, 0.12f}), px - 7, py - 7, px + 7, py + 7);
        }
    Image scene(120, 100);
    Sky(scene, c, 90, 26, 10);
    Skyline(scene, c, 120, 78, 56);
    Box(scene, -2, 82, 124, 30, Solid(c.ground.Scaled(0.8f)));
    Sdf oval = Ellipse(kCardW / 2.f, kCardH / 2.f, 56, 46);
    // This wider oval goes first; the picture painted over it leaves a pale rim of 4 pixels.
    img.Fill(Offset(oval, 4), Solid(Col::Hex(0xFFFFFF, 0.9f)));
    img.Fill(oval, [&](float x, float y) {
        // The card's centre maps to (60, 50), the middle of the scene. The oval's radii of 56 and
        // 46 leave 4 spare pixels on each side of the 120 by 100 scene.
        return scene.Pixel(std::clamp(int(x - kCardW / 2.f + 60), 0, 119),
                           std::clamp(int(y - kCardH / 2.f + 50), 0, 99));
    });
    img.Fill(Ring(Offset(inner, -3), 2), Solid({1, 1, 1, 0.6f}));
    return img;
}

} // namespace

Image Flag(const FlagLook& f) {
    const int W = 66, H = 44;
    Image img(W, H);
    Sdf body = RoundRect(1, 1, W - 2.f, H - 2.f, 4);
    // An index past the end takes the last colour, so a kind that asks for three works with two.
    // The list must not be empty, as at() would then throw; WriteCityArt rejects such flags.
    auto col = [&](size_t i) { return f.colors.at(std::min(i, f.colors.size() - 1)); };
    img.Fill(body, Solid(col(0)));
    size_t n = f.colors.size();
    if (f.kind == "stripes_h" || f.kind == "stripes_v") {
        // Three colours share the inner height of 42 as bands of 14, starting at 1, 15 and 29.
        // Each is half a pixel longer, to cover the seam with the next.
        for (size_t i = 0; i < n; ++i) {
            Sdf band = f.kind == "stripes_h"
                           ? RoundRect(0, 1 + (H - 2.f) * i / n, float(W), (H - 2.f) / n + 0.5f, 0)
                           : RoundRect(1 + (W - 2.f) * i / n, 0, (W - 2.f) / n + 0.5f, float(H), 0);
            img.Fill(Intersect(band, body), Solid(col(i)));
        }
    } else if (f.kind == "band_h") {
        img.Fill(Intersect(RoundRect(0, H * 0.27f, float(W), H * 0.46f, 0), body), Solid(col(1)));
    } else if (f.kind == "disc") {
        img.Fill(Circle(W / 2.f, H / 2.f, H * 0.28f), Solid(col(1)));
    } else if (f.kind == "crescent") {
        // The smaller circle sits 3.3 pixels to the right and ends at 40.26, beyond the larger
        // one's 39.6, so the crescent opens to the right, towards the star.
        img.Fill(Subtract(Circle(W * 0.4f, H / 2.f, H * 0.3f), Circle(W * 0.45f, H / 2.f, H * 0.24f)),
                 Solid(col(1)));
        img.Fill(Star(W * 0.62f, H / 2.f, H * 0.12f, H * 0.05f, 5), Solid(col(1)));
    } else if (f.kind == "cross") {
        img.Fill(Intersect(Union(Capsule({0, 0}, {float(W), float(H)}, 4),
                                 Capsule({0, float(H)}, {float(W), 0}, 4)),
                           body),
                 Solid(col(1)));
        img.Fill(
            Union(RoundRect(W / 2.f - 6, 0, 12, float(H), 0), RoundRect(0, H / 2.f - 6, float(W), 12, 0)),
            Solid(col(1)));
        // The narrower cross of 7 lies over the one of 12, leaving 2.5 pixels of the second colour
        // along each side.
        img.Fill(
            Union(RoundRect(W / 2.f - 3.5f, 0, 7, float(H), 0), RoundRect(0, H / 2.f - 3.5f, float(W), 7, 0)),
            Solid(col(2)));
    } else if (f.kind == "stars") {
        img.Fill(Star(W * 0.25f, H * 0.32f, 7, 3, 5), Solid(col(1)));
        for (int i = 0; i < 4; ++i)
            img.Fill(Star(W * (0.42f + 0.1f * (i % 2)), H * (0.15f + 0.16f * i), 3, 1.3f, 5), Solid(col(1)));
    } else if (f.kind == "diamond") {
        img.Fill(Polygon({{6, H / 2.f}, {W / 2.f, 5}, {W - 6.f, H / 2.f}, {W / 2.f, H - 5.f}}),
                 Solid(col(1)));
        img.Fill(Circle(W / 2.f, H / 2.f, H * 0.22f), Solid(col(2)));
    }
    // A faint dark edge, drawn last, keeps a pale flag visible on a pale ground. An unknown kind
    // gets this edge around a plain field of its first colour.
    img.Fill(Ring(body, 1.2f), Solid({0, 0, 0, 0.25f}));
    return img;
}

namespace {

void Save(const Image& img, const std::string& folder, const std::string& name, bool& ok) {
    std::filesystem::create_directories(folder);
    // SavePng stands before the && so that it still runs after an earlier failure, and ok can
    // never return to true.
    ok = img.SavePng(folder + "/" + name + ".png") && ok;
}

} // namespace

std::vector<std::string> CityBundleFolders() {
    std::vector<std::string> out = {"city_countryflags"};
    std::ifstream in(GetRecipesFolder() + "/cities.json");
    if (!in) return out;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object, so
    // the list holds just the flag folder.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("cities")) return out;
    for (auto& c : j["cities"]) {
        out.push_back(c.value("mainAbName", ""));
        out.push_back(c.value("bgAbName", ""));
        // Package 2 gives "city_preview_pack2" and so on. These names must match the folders
        // WriteCityArt saves to.
        for (const char* pack : {"city_preview_pack", "city_bgpreview_pack", "city_cardback_pack"})
            out.push_back(pack + std::to_string(c.value("package", 1)));
    }
    // unique drops equal neighbours only, so sorting has to come first. Names missing from a
    // recipe arrive as empty strings and are erased afterwards.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    std::erase(out, std::string());
    return out;
}

bool WriteCityArt(const std::string& bundles, const std::string& preview) {
    std::string path = GetRecipesFolder() + "/cities.json";
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "art_generator: %s is missing\n", path.c_str());
        return false;
    }
    std::vector<CityLook> looks;
    std::map<std::string, FlagLook> flags;
    try {
        auto j = nlohmann::json::parse(in);
        for (auto& r : j.at("cities")) {
            CityLook c;
            c.templateName = r.at("templateName").get<std::string>();
            c.mainAb = r.at("mainAbName").get<std::string>();
            c.bgAb = r.at("bgAbName").get<std::string>();
            c.package = r.at("package").get<int>();
            c.landmark = r.at("landmark").get<std::string>();
            // Checked here because DrawLandmark draws nothing for an unknown name and gives no
            // error.
            const auto& names = LandmarkNames();
            if (std::find(names.begin(), names.end(), c.landmark) == names.end())
                throw std::runtime_error(c.templateName + ": unknown landmark " + c.landmark);
            c.country = r.at("country").get<std::string>();
            c.roofs = r.value("roofs", std::string("gable"));
            c.skyTop = ParseColor(r, "sky_top");
            c.skyBottom = ParseColor(r, "sky_bottom");
            c.ground = ParseColor(r, "ground");
            c.buildings = ParseColor(r, "buildings");
            c.accent = ParseColor(r, "accent");
            c.backTop = ParseColor(r, "back_top");
            c.backBottom = ParseColor(r, "back_bottom");
            // Both fallbacks read colours parsed above, so buildings and accent must be set before
            // these two lines.
            c.body = r.contains("landmark_body") ? ParseColor(r, "landmark_body") : c.buildings.Scaled(0.8f);
            c.trim = r.contains("landmark_trim") ? ParseColor(r, "landmark_trim") : c.accent;
            c.night = r.value("night", false);
            c.water = r.value("water", false);
            c.seed = r.value("seed", 1u);
            looks.push_back(c);
        }
        for (auto& [code, f] : j.at("flags").items()) {
            FlagLook look;
            look.kind = f.at("kind").get<std::string>();
            for (auto& col : f.at("colors")) {
                // ParseColor looks its value up by key, so each bare list entry is wrapped in a
                // small object first.
                nlohmann::json one = {{"c", col}};
                look.colors.push_back(ParseColor(one, "c"));
            }
            if (look.colors.empty()) throw std::runtime_error("flag " + code + " without colours");
            flags[code] = look;
        }
        // Flags are linked in a second pass, once the map is complete. Pointers to map elements
        // stay valid as long as the elements are not erased.
        for (CityLook& c : looks) {
            auto f = flags.find(c.country);
            if (f == flags.end()) throw std::runtime_error(c.templateName + ": no flag for " + c.country);
            c.flag = &f->second;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art_generator: %s: %s\n", path.c_str(), e.what());
        return false;
    }
    bool ok = true;
    std::vector<Image> previews;
    for (const CityLook& c : looks) {
        const std::string& t = c.templateName;
        // The scene: sky, skyline and a cloud, laid out by the scene template on a 512 square.
        std::string main = bundles + "/" + c.mainAb;
        Image sky(512, 512);
        Sky(sky, c, 390, 120, 40);
        Save(sky, main, t + "_Sky", ok);
        // Sky is not called for this layer, since the sky is saved as an image of its own.
        Image skyline(512, 512);
        Skyline(skyline, c, 512, 400, 240);
        Box(skyline, -2, 400 + 19, 516, 120, Solid(c.ground.Scaled(0.8f)));
        Save(skyline, main, t + "_Skyline", ok);
        Save(Cloud(128, 56), main, t + "_Cloud", ok);
        {
            // A file stream does not create folders; the Save calls above have already made this
            // one.
            std::ofstream tpl(main + "/templates.json");
            tpl << nlohmann::json::array({{{"name", t}, {"template", "CityScene"}}}).dump(1) << "\n";
            ok = ok && bool(tpl);
        }
        Image big = BigBackground(c);
        Save(big, bundles + "/" + c.bgAb, t + "_BigBG", ok);
        std::string pack = std::to_string(c.package);
        Image p = Preview(c);
        Save(p, bundles + "/city_preview_pack" + pack, t + "_Preview", ok);
        Save(Thumbnail(big, 120, 200, 10), bundles + "/city_bgpreview_pack" + pack, t + "_BgPreview", ok);
        Save(CardBack(c), bundles + "/city_cardback_pack" + pack, t + "_CardBack", ok);
        previews.push_back(p);
    }
    for (auto& [code, f] : flags)
        Save(Flag(f), bundles + "/city_countryflags", code, ok);
    if (!preview.empty() && !previews.empty()) {
        // Each cell is a 256 by 200 preview plus a gap of 8, four to a row. Adding 3 rounds the
        // rows up: five previews need two.
        Image sheet(4 * 264 + 8, int((previews.size() + 3) / 4) * 208 + 8);
        sheet.Clear(Col::Hex(0x203040));
        for (size_t i = 0; i < previews.size(); ++i)
            sheet.Draw(previews[i], 8 + float(i % 4) * 264, 8 + float(i / 4) * 208);
        ok = sheet.SavePng(preview + "/cities_sheet.png") && ok;
    }
    return ok;
}

} // namespace art
