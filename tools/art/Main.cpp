// The art generator: renders every sprite the art registry serves into the generated bundle
// folders (sprite sheets with their frame lists), headless, with SDL2 surfaces and DejaVu fonts.
//
//   art_generator --out <generated bundles folder> [--preview <folder>] [--recipes <folder>]
//
// The recipes folder (assets/art) holds the looks that are data: the card-face grades and the
// cities of the journey.
//
// The preview folder gets contact sheets to look at (not packed into any bundle).
#include "Art.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace art;

namespace {

std::string Two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

bool WriteCardFaces(const std::string& bundles, const std::string& preview) {
    std::string folder = bundles + "/pz_cardfaces";
    std::vector<GradeArt> grades;
    for (int g = 1; g <= 22; ++g)
        grades.push_back(MakeGrade(g));
    std::vector<Image> large = MakeLargeNumbers();

    bool ok = true;
    for (int g = 1; g <= 22; ++g) {
        const GradeArt& art = grades[g - 1];
        std::string p = "g" + Two(g) + "_";
        SheetBuilder sheet("grade_" + Two(g), 512);
        sheet.Add(p + "bg", art.background);
        for (int n = 1; n <= 13; ++n)
            sheet.Add(p + "num_" + std::to_string(n), art.numbers[n - 1]);
        for (int s = 1; s <= 4; ++s) {
            sheet.Add(p + "suit_" + std::to_string(s), art.mainSuits[s - 1]);
            sheet.Add(p + "small_" + std::to_string(s), art.smallSuits[s - 1]);
        }
        for (size_t i = 0; i < art.redCourts.size(); ++i) {
            sheet.Add(p + "court_red_" + std::to_string(11 + i), art.redCourts[i]);
            sheet.Add(p + "court_black_" + std::to_string(11 + i), art.blackCourts[i]);
        }
        sheet.Add(p + "preview", art.preview);
        ok = sheet.Save(folder) && ok;
    }
    SheetBuilder largeSheet("large_numbers", 512);
    for (int n = 1; n <= 13; ++n)
        largeSheet.Add("large_num_" + std::to_string(n), large[n - 1]);
    ok = largeSheet.Save(folder) && ok;

    // Shop thumbnails: the king of hearts over the ace of spades, one per grade.
    SheetBuilder thumbs("cardface_thumbnails", 1024);
    for (int g = 1; g <= 22; ++g) {
        Image t(140, 170);
        float s = 0.62f;
        t.Draw(ComposeCard(grades[g - 1], large, 1, 1), 6, 4, s);
        t.Fill(RoundRect(32, 24, kCardW * s, kCardH * s, 7), Solid({0, 0, 0, 0.16f}));
        t.Draw(ComposeCard(grades[g - 1], large, 2, 13), 28, 20, s);
        thumbs.Add("cardface_thumb_" + std::to_string(g - 1), t);
    }
    ok = thumbs.Save(folder) && ok;

    if (!preview.empty()) {
        // Contact sheet: two grades per row, five cards each, at the reference size.
        const int suits[5] = {1, 2, 3, 4, 1}, numbers[5] = {1, 7, 10, 12, 13};
        const float s = 0.5f;
        const int cw = int(kCardW * s) + 6, ch = int(kCardH * s) + 8;
        Image sheet(2 * (5 * cw + 24) + 8, 11 * (ch + 4) + 8);
        sheet.Clear(Col::Hex(0x1F6B45));
        for (int g = 1; g <= 22; ++g) {
            int col = (g - 1) % 2, row = (g - 1) / 2;
            float x0 = 8 + col * (5 * cw + 24.f), y0 = 8 + row * (ch + 4.f);
            for (int i = 0; i < 5; ++i)
                sheet.Draw(ComposeCard(grades[g - 1], large, suits[i], numbers[i]), x0 + i * cw, y0, s);
        }
        ok = sheet.SavePng(preview + "/cardfaces_sheet.png") && ok;
        Image big(3 * kCardW + 40, kCardH + 20);
        big.Clear(Col::Hex(0x1F6B45));
        big.Draw(ComposeCard(grades[0], large, 1, 1), 10, 10);
        big.Draw(ComposeCard(grades[8], large, 2, 13), kCardW + 20, 10);
        big.Draw(ComposeCard(grades[21], large, 3, 12, true), 2 * kCardW + 30, 10);
        ok = big.SavePng(preview + "/cardfaces_closeup.png") && ok;
    }
    return ok;
}

bool WriteDefaults(const std::string& bundles) {
    std::string ui = bundles + "/pz_ui";
    std::filesystem::create_directories(ui);
    Image back = MakeCardBack();
    Image table = MakeTableBackground(640, 1066);
    bool ok = back.SavePng(ui + "/default_cardback.png") && table.SavePng(ui + "/default_background.png");
    // The shop thumbnail of the built-in background.
    std::filesystem::create_directories(bundles + "/pz_gfs");
    Image thumb(120, 200);
    thumb.Draw(table, 0, 0, 120.f / 640.f);
    Image framed(120, 200);
    framed.Fill(RoundRect(0.5f, 0.5f, 119, 199, 10), [&](float x, float y) {
        return thumb.Pixel(std::clamp(int(x), 0, 119), std::clamp(int(y), 0, 199));
    });
    ok = framed.SavePng(bundles + "/pz_gfs/shopitem_bg_s_0.png") && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string out, preview;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (a == "--recipes" && i + 1 < argc)
            SetRecipesFolder(argv[++i]);
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: art_generator --out DIR [--preview DIR]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    if (!InitText()) {
        std::fprintf(stderr, "art_generator: cannot start SDL2_ttf/SDL2_image: %s\n", SDL_GetError());
        return 1;
    }
    // The folders this generator owns are made afresh, so no renamed sprite lingers.
    for (const char* bundle : {"pz_cardfaces", "pz_ui", "pz_gfs", "pz_lt", "pz_bb", "crosspromotion"})
        std::filesystem::remove_all(out + "/" + bundle);
    for (const std::string& bundle : CityBundleFolders())
        std::filesystem::remove_all(out + "/" + bundle);
    std::filesystem::create_directories(out);
    if (!preview.empty()) std::filesystem::create_directories(preview);
    try {
        Grades();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art_generator: %s\n", e.what());
        return 1;
    }
    bool ok = WriteCardFaces(out, preview);
    ok = WriteDefaults(out) && ok;
    ok = WriteInterfaceArt(out, preview) && ok;
    ok = WriteTrophyArt(out) && ok;
    ok = WriteBonusBoxArt(out) && ok;
    ok = WritePosterArt(out) && ok;
    ok = WriteCityArt(out, preview) && ok;
    QuitText();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("art_generator: %s in %.1f s\n", ok ? "done" : "FAILED", seconds);
    return ok ? 0 : 1;
}
