#pragma once
// The art generator's pieces: sprite sheets, the card faces and the other art.
#include "Raster.h"

#include <map>
#include <string>
#include <vector>

namespace art {

// Fonts of the DejaVu family.
std::string FontPath(const std::string& file);

// Packs named sprites into one image ("<name>.png") with its frame list ("<name>.sheet.json").
class SheetBuilder {
public:
    explicit SheetBuilder(std::string name, int width = 1024) : m_name(std::move(name)), m_width(width) {}
    // border: nine-slice border in the image's units (left, top, right, bottom), all 0 when not
    // sliced. An image made at twice the pixels is written with "ppu": 200.
    void Add(const std::string& sprite, Image image, std::vector<int> border = {});
    // Writes both files into folder; false when a write fails.
    bool Save(const std::string& folder) const;
    size_t Count() const { return m_items.size(); }

private:
    struct Item {
        std::string name;
        Image image;
        std::vector<int> border;
    };
    std::string m_name;
    int m_width;
    std::vector<Item> m_items;
};

// One card-face grade's look.
struct GradeStyle {
    std::string name;
    unsigned bgTop, bgBottom;
    unsigned border;
    float borderWidth;
    unsigned frame; // inner frame line colour (0: none)
    float frameInset;
    int pattern; // 0 none, 1 dots, 2 stripes, 3 grid, 4 diamonds, 5 waves, 6 scales, 7 sunburst, 8 stars
    unsigned patternColor;
    float patternAlpha;
    int corner; // corner ornaments: 0 none, 1 dots, 2 diamonds, 3 stars, 4 arcs
    unsigned cornerColor;
    std::string font;
    unsigned black1, black2, red1, red2; // suit fills, top to bottom
    int suitStyle;                       // 0 flat, 1 gradient, 2 gloss, 3 outlined, 4 metallic
    unsigned suitOutline;
    bool court;
};
// Read from card_grades.json in the recipes folder (assets/art of the source tree); throws with
// the reason when the file is missing or malformed.
const std::vector<GradeStyle>& Grades();
void SetRecipesFolder(const std::string& folder);
const std::string& GetRecipesFolder();

// Sizes in pixels (twice the reference canvas units).
constexpr int kCardW = 168, kCardH = 236;
constexpr int kNumW = 64, kNumH = 60;
constexpr int kLargeNumW = 76, kLargeNumH = 72;
constexpr int kSmallSuit = 44;
constexpr int kMainSuit = 110;
constexpr int kCourtW = 124, kCourtH = 148;
// The empty strip at the top of a court picture: the large index, drawn 1.2 times its size at the
// face's (10, 10), ends about 96 pixels down the face, 18 into the picture placed at (22, 78).
constexpr int kCourtClear = 26;

// The pieces of one grade.
struct GradeArt {
    Image background;
    std::vector<Image> numbers;                // 13, white (tinted black or red when shown)
    std::vector<Image> mainSuits;              // 4, by suit - 1
    std::vector<Image> smallSuits;             // 4
    std::vector<Image> redCourts, blackCourts; // 3 each (J, Q, K) or empty
    Image preview;
};
GradeArt MakeGrade(int grade);
std::vector<Image> MakeLargeNumbers();
// A whole face as the card shows it (number tinted by suit colour); large uses the large glyphs.
Image ComposeCard(const GradeArt& g, const std::vector<Image>& largeNumbers, int suit, int number,
                  bool large = false);
Image MakeCardBack();
Image MakeTableBackground(int w, int h);

// The other bundles' art; each writes its files into folder/<bundle>/.
// The interface art; with a preview folder, its sheet and its pictures at their shown sizes there.
bool WriteInterfaceArt(const std::string& bundlesFolder, const std::string& previewFolder);
bool WriteTrophyArt(const std::string& bundlesFolder);
bool WriteBonusBoxArt(const std::string& bundlesFolder);
bool WritePosterArt(const std::string& bundlesFolder);
// The journey's cities from the recipes' cities.json (their bundles and the country flags), and
// the names of the bundle folders they fill.
bool WriteCityArt(const std::string& bundlesFolder, const std::string& previewFolder);
std::vector<std::string> CityBundleFolders();
// The places of the card table and the sparks of a foundation ("table_..." sprites).
void AddTableArt(SheetBuilder& sheet);

} // namespace art
