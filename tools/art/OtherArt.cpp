// Interface art, trophies, bonus boxes and the cross-promotion poster.
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace art {

namespace {
// Distance of (x, y) from the origin. Glow, Gear and GameLogo pass offsets from a centre, so the
// result is the radius at that pixel.
inline float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// File name of the bold face, turned into a path by FontPath where it is used: the XP mark, the
// numbers on win thumbnails and trophy bases, and the poster's button.
const std::string kBold = "DejaVuSans-Bold.ttf";

// Body and face share their top at y = 1, but the body is 62 high and the face 56, so the lowest 6
// units keep the edge colour and read as the button's thickness. The corner radius of 20 stays
// inside the smallest stretch border of 24 that WriteInterfaceArt gives these sprites, so the
// corners are not stretched.
Image Button(unsigned top, unsigned bottom, unsigned edge) {
    Image img(120, 64);
    Sdf body = RoundRect(1, 1, 118, 62, 20);
    img.Fill(body, Solid(Col::Hex(edge)));
    Sdf face = RoundRect(1, 1, 118, 56, 20);
    img.Fill(face, Vertical(Col::Hex(top), Col::Hex(bottom), 1, 57));
    // Upper highlight.
    img.Fill(RoundRect(8, 5, 104, 20, 10), Vertical(Col{1, 1, 1, 0.38f}, Col{1, 1, 1, 0.05f}, 5, 25));
    img.Fill(Ring(Offset(body, -0.5f), 1.2f), Solid({0, 0, 0, 0.18f}));
    return img;
}

// The colours come in the order top fill, border, bottom fill. The border outline is moved inward
// by half its width, so the stroke ends on the body's own edge: a width of 4 moves it by 2. A
// width of 0 draws no border, and the border colour then has no effect, as for panel_dark.
Image Panel(unsigned fill, unsigned border, unsigned fill2, int size, float radius, float borderWidth) {
    Image img(size, size);
    Sdf body = RoundRect(1, 1, size - 2.f, size - 2.f, radius);
    img.Fill(body, Vertical(Col::Hex(fill), Col::Hex(fill2), 0, float(size)));
    if (borderWidth > 0) img.Fill(Ring(Offset(body, -borderWidth / 2), borderWidth), Solid(Col::Hex(border)));
    return img;
}

// A gold coin seen from the front: a dark rim with the coin's edge below it, a bright face with a
// stamped ring and star, and a light crescent and spark at the upper left. The rim, ring and star
// are thick enough to stay apart when the coin is shown at a tenth of its pixels.
void DrawCoin(Image& img, float cx, float cy, float r) {
    // All sizes follow from r, so one recipe serves the icon, the pile and the calendar page. The
    // last four numbers of each Fill enclose the shape it draws; for the lowered rim they add edge
    // at the bottom, because that disc reaches cy + r + edge. Change a shape and its box together.
    const float edge = r * 0.12f;
    img.Fill(Circle(cx, cy + edge, r), Solid(Col::Hex(0x8A5206)), cx - r - 2, cy - r - 2, cx + r + 2,
             cy + r + edge + 2);
    img.Fill(Circle(cx, cy, r), Solid(Col::Hex(0x9A6208)), cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2);
    // The face takes 0.86 of the radius, which leaves a dark rim of 0.14 r around it.
    const float face = r * 0.86f;
    img.Fill(Circle(cx, cy, face), Vertical(Col::Hex(0xFFEE9A), Col::Hex(0xF2AE1E), cy - face, cy + face),
             cx - r, cy - r, cx + r, cy + r);
    // The stamped ring: a dark groove with a light lip under it.
    img.Fill(Ring(Circle(cx, cy + r * 0.03f, r * 0.66f), r * 0.07f), Solid(Col::Hex(0xFFF6C8, 0.8f)), cx - r,
             cy - r, cx + r, cy + r);
    // Drawn over the light ring, which sits 0.03 r lower, so just a sliver of that ring shows
    // along the lower side. Swapping the two would hide the groove instead.
    img.Fill(Ring(Circle(cx, cy, r * 0.66f), r * 0.08f), Solid(Col::Hex(0xC07E0C)), cx - r, cy - r, cx + r,
             cy + r);
    // The star, sunk into the face: darker than the face, lit on its lower edge.
    img.Fill(Star(cx, cy + r * 0.05f, r * 0.46f, r * 0.2f, 5), Solid(Col::Hex(0xFFF2B8, 0.9f)), cx - r,
             cy - r, cx + r, cy + r);
    // Same layering as the ring: the pale star below was drawn first and 0.05 r lower, and this
    // darker one covers all but its lower edges.
    img.Fill(Star(cx, cy, r * 0.46f, r * 0.2f, 5),
             Vertical(Col::Hex(0xD88A0C), Col::Hex(0xB86E06), cy - r * 0.46f, cy + r * 0.46f), cx - r, cy - r,
             cx + r, cy + r);
    // Light on the upper left of the face, and a spark on the rim.
    img.Fill(Intersect(Circle(cx, cy, face * 0.94f),
                       Subtract(Circle(cx, cy, face * 0.94f), Circle(cx + r * 0.16f, cy + r * 0.18f, face))),
             Solid({1, 1, 1, 0.75f}), cx - r, cy - r, cx + r, cy + r);
    img.Fill(Star(cx - r * 0.5f, cy - r * 0.52f, r * 0.3f, r * 0.07f, 4), Solid({1, 1, 1, 0.95f}), cx - r,
             cy - r, cx + r, cy + r);
}

Image Coin(int px) {
    Image img(px, px);
    // The centre is raised by 0.03 px to make room for the rim below. At 128 the coin runs from
    // 60.16 - 56.32 = 3.84 at the top to 60.16 + 56.32 + 6.76 = 123.24 at the bottom, so it fits
    // with nearly even margins.
    float c = px / 2.f, r = px * 0.44f;
    DrawCoin(img, c, c - px * 0.03f, r);
    return img;
}

// One coin lying flat, seen from above at an angle: an ellipse of face on its edge band.
void FlatCoin(Image& img, float cx, float cy, float rx) {
    // Half height of the face and thickness of the edge, both in proportion to rx: with rx = 20
    // they are 8.4 and 4.4. The side is the face ellipse lowered by t, joined to a rectangle of
    // height t so that its flanks run straight down.
    const float ry = rx * 0.42f, t = rx * 0.22f;
    img.Fill(Union(Ellipse(cx, cy + t, rx, ry), RoundRect(cx - rx, cy, 2 * rx, t, 0)),
             Vertical(Col::Hex(0xD08A10), Col::Hex(0x8A5206), cy, cy + t + ry), cx - rx - 2, cy - ry - 2,
             cx + rx + 2, cy + t + ry + 2);
    // This outline follows the side's whole shape, including a line across the top. The face is
    // filled next and covers that part, so the order matters.
    img.Fill(Ring(Union(Ellipse(cx, cy + t, rx, ry), RoundRect(cx - rx, cy, 2 * rx, t, 0)), rx * 0.06f),
             Solid(Col::Hex(0x7A4604)), cx - rx - 2, cy - ry - 2, cx + rx + 2, cy + t + ry + 2);
    img.Fill(Ellipse(cx, cy, rx, ry), Vertical(Col::Hex(0xFFF0A0), Col::Hex(0xF0B028), cy - ry, cy + ry),
             cx - rx - 2, cy - ry - 2, cx + rx + 2, cy + ry + 2);
    img.Fill(Ring(Ellipse(cx, cy, rx * 0.66f, ry * 0.66f), rx * 0.08f), Solid(Col::Hex(0xC88A14)), cx - rx,
             cy - ry, cx + rx, cy + ry);
    img.Fill(Ring(Ellipse(cx, cy, rx, ry), rx * 0.05f), Solid(Col::Hex(0x9A6208)), cx - rx - 2, cy - ry - 2,
             cx + rx + 2, cy + ry + 2);
}

// A pile of coins on a 120 x 100 box (w = 1.2 h): stacks of flat coins with coins standing in
// front; big: more and taller stacks and a spark over them (the seventh day).
Image CoinPile(int w, int h, bool big) {
    Image img(w, h);
    // Stack positions scale with u, while the standing coins are placed up from h. The two agree
    // when h is 100 u, as at 120 x 100 and 240 x 200; another shape would pull the standing coins
    // away from the stacks.
    const float u = w / 120.f; // the recipe is drawn on a 120 unit wide box
    struct StackAt {
        float x, base;
        int coins;
    };
    // Stacks are painted in list order, so the last one lies in front. In the big pile that is the
    // tallest, with its base lowest on the picture at 80.
    std::vector<StackAt> stacks = big ? std::vector<StackAt>{{30, 72, 5}, {88, 72, 6}, {58, 80, 8}}
                                      : std::vector<StackAt>{{38, 76, 4}, {80, 76, 6}};
    float rx = (big ? 19.f : 20.f) * u, step = rx * 0.3f;
    // Coins go from the bottom up, so each covers the upper part of the one beneath. The step of
    // 0.3 rx is larger than the 0.22 rx edge, so every coin keeps a visible band. The eight-coin
    // stack in the big pile has its top face at 80 - 7 * 5.7 = 40.1 units.
    for (const StackAt& st : stacks)
        for (int k = 0; k < st.coins; ++k)
            FlatCoin(img, st.x * u, st.base * u - k * step, rx);
    // Coins standing in front, face on.
    if (big) {
        DrawCoin(img, 22 * u, h - 22 * u, 17 * u);
        DrawCoin(img, 98 * u, h - 20 * u, 15 * u);
        img.Fill(Star(60 * u, 14 * u, 11 * u, 3 * u, 4), Solid(Col::Hex(0xFFFFFF)));
        img.Fill(Star(100 * u, 30 * u, 6 * u, 1.6f * u, 4), Solid(Col::Hex(0xFFF6C8)));
    } else {
        DrawCoin(img, 60 * u, h - 22 * u, 18 * u);
    }
    return img;
}

Image ExpIcon(int px) {
    Image img(px, px);
    float c = px / 2.f, r = px * 0.46f;
    img.Fill(Circle(c, c, r), Vertical(Col::Hex(0x6FD0FF), Col::Hex(0x1E78D8), c - r, c + r));
    img.Fill(Ring(Circle(c, c, r), px * 0.04f), Solid(Col::Hex(0x0F4E9A)));
    // The letters are rendered large and then scaled into a box of 1.24 r by 0.9 r centred on the
    // disc, so the text size follows px and not the font size.
    Mask t = TextMask(FontPath(kBold), 120, "XP");
    DrawFitted(img, t, c - r * 0.62f, c - r * 0.45f, r * 1.24f, r * 0.9f, Solid(Col::Hex(0xFFFFFF)));
    return img;
}

// The shared ground of the close, bulb, undo, gear, check and arrow icons, which draw their white
// marks on the image it returns. The shadow is lowered by a fixed 2 units: at 56 it ends at 28 + 2
// + 25.76 = 55.76, just inside the picture.
Image RoundIcon(unsigned top, unsigned bottom, int px) {
    Image img(px, px);
    float c = px / 2.f, r = px * 0.46f;
    img.Fill(Circle(c, c + 2, r), Solid({0, 0, 0, 0.2f}));
    img.Fill(Circle(c, c, r), Vertical(Col::Hex(top), Col::Hex(bottom), c - r, c + r));
    img.Fill(Ring(Circle(c, c, r), 2), Solid({1, 1, 1, 0.8f}));
    return img;
}

// The close mark: a round red button with a bold white X and its shadow.
Image CloseIcon(int px) {
    Image img = RoundIcon(0xFF7A6A, 0xD8342A, px);
    float c = px / 2.f, a = px * 0.17f, w = px * 0.075f;
    // Both strokes are joined into one shape before filling. Filled one by one, the half-clear
    // shadow would be darker where they cross. The parameter dy lowers the whole mark, so the
    // shadow and the white X have the same outline.
    auto cross = [&](float dy) {
        return Union(Capsule({c - a, c - a + dy}, {c + a, c + a + dy}, w),
                     Capsule({c - a, c + a + dy}, {c + a, c - a + dy}, w));
    };
    img.Fill(cross(px * 0.03f), Solid(Col::Hex(0x8A1810, 0.45f)));
    img.Fill(cross(0), Solid(Col::Hex(0xFFFFFF)));
    return img;
}

// The rewarded-video mark: a red screen with a white play triangle, framed in white like the
// other round icons; 4:3, so it fills the small rectangles the buttons give it.
Image VideoIcon(int px) {
    // px is the width; the height is cut to a whole number, so 56 gives 42 and 112 gives 84.
    // Vertical sizes below follow H, and horizontal ones W.
    const int W = px, H = px * 3 / 4;
    Image img(W, H);
    const float c = W / 2.f, m = H / 2.f, w = W * 0.92f, h = H * 0.86f;
    // The screen sits 0.02 H above the middle to leave room for its shadow. At 56 x 42 it ends at
    // 38.22 and the shadow at about 40.9, still within the picture.
    Sdf screen = RoundRect(c - w / 2, m - h / 2 - H * 0.02f, w, h, H * 0.2f);
    // Sampling the screen at y - H * 0.05 moves its shape down by that amount, and taking W * 0.01
    // off the distance makes it slightly larger on all sides.
    img.Fill([&](float x, float y) { return screen(x, y - H * 0.05f) - W * 0.01f; }, Solid({0, 0, 0, 0.22f}));
    img.Fill(screen, Vertical(Col::Hex(0xFF7060), Col::Hex(0xD02A22), m - h / 2, m + h / 2));
    img.Fill(Ring(Offset(screen, -W * 0.02f), W * 0.045f), Solid(Col::Hex(0xFFFFFF)));
    // Upper highlight.
    img.Fill(RoundRect(c - w * 0.36f, m - h * 0.4f, w * 0.72f, h * 0.22f, h * 0.11f),
             Solid({1, 1, 1, 0.22f}));
    const float t = H * 0.25f;
    // The triangle reaches 0.95 t to the right of the centre but 0.62 t to the left, because most
    // of its area lies near the flat side; with equal reach it would look pushed to the left. The
    // Offset enlarges it a little on all sides.
    Sdf play =
        Offset(Polygon({{c - t * 0.62f, m - t}, {c + t * 0.95f, m}, {c - t * 0.62f, m + t}}), W * 0.02f);
    img.Fill(play, Solid(Col::Hex(0xFFFFFF)));
    return img;
}

// A soft glow of rays behind a reward.
Image Glow(int px) {
    Image img(px, px);
    const float c = px / 2.f;
    img.Fill(Circle(c, c, c - 1), Radial(Col::Hex(0xFFF4B0, 0.9f), Col::Hex(0xFFE070, 0), c, c, c - 1));
    // Twelve rays as a distance shape, negative inside. The angle is scaled to twelve turns, and
    // 12.25 keeps the argument of fmod positive, since atan2 gives -6 to 6 after scaling. Each
    // turn is inside for fractions between 0.28 and 0.72. At angle 0 the fraction is 0.25, so the
    // value is 0.03 and the point lies between rays.
    Sdf rays = [=](float x, float y) {
        float a = std::atan2(y - c, x - c), r = Len(x - c, y - c);
        float f = std::fabs(std::fmod(a / (2 * 3.14159265f) * 12 + 12.25f, 1.f) - 0.5f) - 0.22f;
        // The factor r widens the ray measure with the distance from the centre, as the gap
        // between rays does. The max with the second term cuts the rays off at 0.96 of the half
        // width.
        return std::max(f * r * 0.5f, r - c * 0.96f);
    };
    img.Fill(rays, Radial(Col::Hex(0xFFFFFF, 0.55f), Col::Hex(0xFFF0A0, 0), c, c, c * 0.96f));
    return img;
}

Image Lock(int px, bool open) {
    Image img(px, px);
    float c = px / 2.f;
    // The upper part of a ring, cut off at 0.42 px. Its radius of 0.2 and width of 0.08 put its
    // sides between 0.16 and 0.24 px from the centre.
    Sdf shackle = Intersect(Ring(Circle(c, px * 0.38f, px * 0.2f), px * 0.08f),
                            RoundRect(0, 0, float(px), px * 0.42f, 0));
    // The legs are 0.08 px wide and start 0.16 px from the centre, so they continue the ring's
    // sides without a step. Shut, both reach down to 0.5 px, under the body that begins at 0.46.
    // Open, the right one ends 0.1 px higher.
    Sdf legs = Union(RoundRect(c - px * 0.24f, px * 0.36f, px * 0.08f, px * 0.14f, 0),
                     RoundRect(c + px * 0.16f, px * (open ? 0.26f : 0.36f), px * 0.08f, px * 0.14f, 0));
    Sdf s = Union(shackle, legs);
    if (open) {
        // The open shackle swings up and to the right.
        Sdf moved = [=](float x, float y) { return s(x - px * 0.0f, y + px * 0.1f); };
        img.Fill(moved, Solid(Col::Hex(0x9AA4B0)));
    } else {
        img.Fill(s, Solid(Col::Hex(0x9AA4B0)));
    }
    // Painted after the shackle, so that on the shut lock it hides the feet of the legs.
    Sdf body = RoundRect(px * 0.18f, px * 0.46f, px * 0.64f, px * 0.44f, px * 0.08f);
    img.Fill(body, Vertical(Col::Hex(0xFFD24A), Col::Hex(0xD89A14), px * 0.46f, px * 0.9f));
    img.Fill(Circle(c, px * 0.64f, px * 0.06f), Solid(Col::Hex(0x7A5208)));
    img.Fill(RoundRect(c - px * 0.025f, px * 0.64f, px * 0.05f, px * 0.13f, 1), Solid(Col::Hex(0x7A5208)));
    return img;
}

Image MagicWand(int px) {
    Image img(px, px);
    img.Fill(Capsule({px * 0.2f, px * 0.82f}, {px * 0.62f, px * 0.4f}, px * 0.06f),
             Solid(Col::Hex(0x3A2A5A)));
    // The white end runs about a quarter of the way along the wand and is slightly thicker than it
    // (0.065 against 0.06), so no dark fringe shows around it.
    img.Fill(Capsule({px * 0.2f, px * 0.82f}, {px * 0.3f, px * 0.72f}, px * 0.065f),
             Solid(Col::Hex(0xFFFFFF)));
    img.Fill(Star(px * 0.68f, px * 0.32f, px * 0.22f, px * 0.09f, 5, 0.2f),
             Vertical(Col::Hex(0xFFF3A0), Col::Hex(0xF0B020), px * 0.1f, px * 0.54f));
    // Each entry is x, y and size as fractions of px. The first names the tuple type and its float
    // members; the plain braces after it take that type.
    for (auto [x, y, r] : {std::tuple{0.3f, 0.2f, 0.05f}, {0.86f, 0.62f, 0.04f}, {0.5f, 0.12f, 0.03f}})
        img.Fill(Star(px * x, px * y, px * r * 1.6f, px * r * 0.5f, 4), Solid(Col::Hex(0xFFF8D0)));
    return img;
}

Image Shuffle(int px) {
    Image img(px, px);
    Col col = Col::Hex(0x2A7AD8);
    float w = px * 0.07f;
    // Two crossing arrows.
    auto arrow = [&](Vec a, Vec b, Vec c2) {
        img.Fill(Capsule(a, b, w), Solid(col));
        img.Fill(Capsule(b, c2, w), Solid(col));
    };
    // The two paths start at heights 0.34 and 0.66 and end at each other's height, which makes the
    // crossing. The short strokes that follow carry them level to 0.74 px, past the backs of the
    // arrowheads at 0.72, so there is no gap.
    arrow({px * 0.14f, px * 0.34f}, {px * 0.42f, px * 0.34f}, {px * 0.62f, px * 0.66f});
    arrow({px * 0.14f, px * 0.66f}, {px * 0.42f, px * 0.66f}, {px * 0.62f, px * 0.34f});
    img.Fill(Capsule({px * 0.62f, px * 0.66f}, {px * 0.74f, px * 0.66f}, w), Solid(col));
    img.Fill(Capsule({px * 0.62f, px * 0.34f}, {px * 0.74f, px * 0.34f}, w), Solid(col));
    for (float y : {0.34f, 0.66f})
        img.Fill(
            Polygon({{px * 0.72f, px * (y - 0.13f)}, {px * 0.92f, px * y}, {px * 0.72f, px * (y + 0.13f)}}),
            Solid(col));
    return img;
}

Image Medal(int px, int kind) {
    Image img(px, px);
    // Kind 0 is the empty place, a thin grey ring without ribbon or disc. It returns early, so the
    // colour tables below hold unused zeros at index 0 and kinds 1 to 3 index them directly.
    if (kind == 0) {
        img.Fill(Ring(Circle(px / 2.f, px * 0.56f, px * 0.3f), 2.f), Solid(Col::Hex(0xB0B0B0)), 0.8f);
        return img;
    }
    unsigned tops[4] = {0, 0xE8A86A, 0xF0F2F6, 0xFFE27A}, bottoms[4] = {0, 0xA8602C, 0xA8B0BC, 0xE0A020};
    float c = px / 2.f;
    // The ribbons come first, blue and then red over it where they cross. They end at 0.4 px,
    // while the disc painted later starts at 0.62 - 0.3 = 0.32, so their cut ends are hidden.
    img.Fill(Polygon({{c - px * 0.26f, 0},
                      {c - px * 0.06f, 0},
                      {c + px * 0.06f, px * 0.4f},
                      {c - px * 0.12f, px * 0.4f}}),
             Solid(Col::Hex(0x2A62C8)));
    img.Fill(Polygon({{c + px * 0.06f, 0},
                      {c + px * 0.26f, 0},
                      {c + px * 0.12f, px * 0.4f},
                      {c - px * 0.06f, px * 0.4f}}),
             Solid(Col::Hex(0xD83A3A)));
    float r = px * 0.3f, cy = px * 0.62f;
    img.Fill(Circle(c, cy, r), Vertical(Col::Hex(tops[kind]), Col::Hex(bottoms[kind]), cy - r, cy + r));
    img.Fill(Ring(Circle(c, cy, r * 0.72f), 1.5f), Solid(Col::Hex(bottoms[kind]).Scaled(0.8f)));
    img.Fill(Star(c, cy, r * 0.5f, r * 0.22f, 5), Solid(Col::Hex(tops[kind]).Scaled(1.1f)));
    return img;
}

Image Bulb(int px) {
    Image img = RoundIcon(0xFFE07A, 0xF0A020, px);
    float c = px / 2.f;
    // The glass ends at 0.60 px and the neck starts at 0.56, so the two merge into one white
    // shape. The neck ends at 0.70 and the cap starts at 0.72; that gap, about 1.1 units at 56,
    // sets the cap apart.
    img.Fill(Circle(c, px * 0.42f, px * 0.18f), Solid(Col::Hex(0xFFFFFF)));
    img.Fill(RoundRect(c - px * 0.09f, px * 0.56f, px * 0.18f, px * 0.14f, 2), Solid(Col::Hex(0xFFFFFF)));
    img.Fill(RoundRect(c - px * 0.07f, px * 0.72f, px * 0.14f, px * 0.05f, 1), Solid(Col::Hex(0xFFFFFF)));
    return img;
}

Image Undo(int px) {
    Image img = RoundIcon(0x7AC8FF, 0x2A80D8, px);
    float c = px / 2.f;
    // A ring with an opening at its upper left. The rectangle covering the whole picture, less the
    // wedge from the centre, is the area to keep, and the ring is cut to it.
    Sdf arc = Intersect(Ring(Circle(c, c + px * 0.04f, px * 0.2f), px * 0.08f),
                        Subtract(RoundRect(0, 0, float(px), float(px), 0),
                                 Polygon({{c, c}, {0, c + px * 0.1f}, {0, 0}, {c - px * 0.05f, 0}})));
    img.Fill(arc, Solid(Col::Hex(0xFFFFFF)));
    // The arrowhead points down. Its tip is 0.2 px left of the centre, the same distance as the
    // ring's radius, so it sits on the line of the arc.
    img.Fill(Polygon({{c - px * 0.34f, c - px * 0.06f},
                      {c - px * 0.06f, c - px * 0.06f},
                      {c - px * 0.2f, c + px * 0.14f}}),
             Solid(Col::Hex(0xFFFFFF)));
    return img;
}

Image Gear(int px) {
    Image img = RoundIcon(0xB8C4D4, 0x6A7890, px);
    float c = px / 2.f;
    // The outer radius switches between 0.3 and 0.24 px with the angle. cos(8a) has eight peaks
    // per turn and exceeds 0.3 for about 18 of every 45 degrees, which gives eight teeth narrower
    // than their gaps. Both radii stay inside the 0.46 px disc.
    Sdf teeth = [=](float x, float y) {
        float a = std::atan2(y - c, x - c);
        float r = Len(x - c, y - c);
        float tooth = std::cos(a * 8) > 0.3f ? px * 0.3f : px * 0.24f;
        return r - tooth;
    };
    img.Fill(Subtract(teeth, Circle(c, c, px * 0.1f)), Solid(Col::Hex(0xFFFFFF)));
    return img;
}

// The received mark: a green badge with a bold white tick and its shadow.
Image Check(int px) {
    Image img = RoundIcon(0x7AE07A, 0x2E9E3E, px);
    // The two strokes share the knee at (0.43, 0.66) and are joined before filling, so the
    // half-clear shadow has one even tone there.
    auto tick = [&](float dy) {
        return Union(Capsule({px * 0.27f, px * 0.5f + dy}, {px * 0.43f, px * 0.66f + dy}, px * 0.08f),
                     Capsule({px * 0.43f, px * 0.66f + dy}, {px * 0.73f, px * 0.33f + dy}, px * 0.08f));
    };
    img.Fill(tick(px * 0.035f), Solid(Col::Hex(0x1A6A24, 0.5f)));
    img.Fill(tick(0), Solid(Col::Hex(0xFFFFFF)));
    return img;
}

// An activity point of the daily tasks: a blue token with a raised white star, unlike the gold
// coin at a glance.
Image PointToken(int px) {
    Image img(px, px);
    float c = px / 2.f, r = px * 0.44f;
    img.Fill(Circle(c, c + px * 0.04f, r), Solid(Col::Hex(0x123C8A)));
    img.Fill(Circle(c, c, r), Solid(Col::Hex(0x1A4EA8)));
    img.Fill(Circle(c, c, r * 0.84f), Vertical(Col::Hex(0x7CD0FF), Col::Hex(0x2A78E0), c - r, c + r));
    img.Fill(Star(c, c + px * 0.03f, r * 0.62f, r * 0.27f, 5), Solid(Col::Hex(0x123C8A, 0.55f)));
    img.Fill(Star(c, c, r * 0.62f, r * 0.27f, 5),
             Vertical(Col::Hex(0xFFFFFF), Col::Hex(0xDDEBFF), c - r, c + r));
    // A crescent of light: the disc of 0.8 r less a slightly larger circle moved to the lower
    // right. It is widest at the upper left, about 0.17 r, and vanishes on the opposite side,
    // where the moved circle covers the disc completely.
    img.Fill(Intersect(Circle(c, c, r * 0.8f),
                       Subtract(Circle(c, c, r * 0.8f), Circle(c + r * 0.14f, c + r * 0.16f, r * 0.84f))),
             Solid({1, 1, 1, 0.6f}));
    return img;
}

Image Arrow(int px, bool back) {
    Image img = RoundIcon(0x7AC8FF, 0x2A80D8, px);
    // s mirrors the horizontal offsets. For a back arrow at 56 the tip is at 28 - 10.08 = 17.92
    // and the flat side at 34.72; for the next arrow they mirror around 28.
    float c = px / 2.f, s = back ? -1.f : 1.f;
    img.Fill(Polygon({{c + s * px * 0.18f, c},
                      {c - s * px * 0.12f, c - px * 0.22f},
                      {c - s * px * 0.12f, c + px * 0.22f}}),
             Solid(Col::Hex(0xFFFFFF)));
    return img;
}

Image Bag(int px) {
    Image img(px, px);
    // The handle is a full ring centred on the bag's upper edge at 0.34 px. The bag is painted
    // next and hides the lower half, so the handle must come first.
    img.Fill(Ring(Circle(px / 2.f, px * 0.34f, px * 0.14f), px * 0.05f), Solid(Col::Hex(0x9A5A1A)));
    img.Fill(RoundRect(px * 0.18f, px * 0.34f, px * 0.64f, px * 0.54f, px * 0.1f),
             Vertical(Col::Hex(0xFFB04A), Col::Hex(0xE07A14), px * 0.34f, px * 0.88f));
    img.Fill(Star(px / 2.f, px * 0.6f, px * 0.12f, px * 0.05f, 5), Solid(Col::Hex(0xFFF2C8)));
    return img;
}

// The track alone; the knob is a separate sprite. Its radius of 23 is half of its height of 46, so
// both ends are half circles, and the 24-unit borders used in the sheet keep them whole when the
// track is stretched.
Image Toggle(bool on) {
    Image img(96, 48);
    Sdf track = RoundRect(1, 1, 94, 46, 23);
    img.Fill(track, on ? Vertical(Col::Hex(0x6AD86A), Col::Hex(0x32A040), 0, 48)
                       : Vertical(Col::Hex(0xC8CCD2), Col::Hex(0x9AA0A8), 0, 48));
    img.Fill(Ring(track, 1.5f), Solid({0, 0, 0, 0.15f}));
    return img;
}

Image Knob(int px) {
    Image img(px, px);
    float c = px / 2.f;
    // The shadow disc is lowered by 1.5 and has a radius of c - 2, so it ends half a unit above
    // the lower edge: at 40 that is 20 + 1.5 + 18 = 39.5.
    img.Fill(Circle(c, c + 1.5f, c - 2), Solid({0, 0, 0, 0.25f}));
    img.Fill(Circle(c, c, c - 2.5f), Vertical(Col::Hex(0xFFFFFF), Col::Hex(0xE2E6EC), 0, float(px)));
    return img;
}

// Both ends are fully round because the radius is half the bar's height. The borders given in
// WriteInterfaceArt are also half the height, 12 for 24 and 8 for 16, so only the straight middle
// stretches.
Image Bar(unsigned top, unsigned bottom, int w, int h) {
    Image img(w, h);
    img.Fill(RoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, h / 2.f - 0.5f),
             Vertical(Col::Hex(top), Col::Hex(bottom), 0, float(h)));
    return img;
}

Image RedDot(int px) {
    Image img(px, px);
    img.Fill(Circle(px / 2.f, px / 2.f, px * 0.44f), Solid(Col::Hex(0xFFFFFF)));
    img.Fill(Circle(px / 2.f, px / 2.f, px * 0.34f), Solid(Col::Hex(0xF03A2E)));
    return img;
}

Image WinThumbnail(int index) {
    Image img(100, 100);
    // The index runs from 0 to 30, so the hue stays below 1 and the last thumbnail does not return
    // to the red of the first. Change the 31 together with the loop in WriteInterfaceArt.
    float hue = index / 31.f;
    // Hue to colour with three clamped ramps; s mixes the pure hue with white and v scales the
    // result. Hue 0 gives the ramps 1, 0, 0, so with s = 0.45 and v = 1 the colour is (1, 0.55,
    // 0.55).
    auto hsv = [](float h, float s, float v) {
        float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
        r = std::clamp(r, 0.f, 1.f), g = std::clamp(g, 0.f, 1.f), b = std::clamp(b, 0.f, 1.f);
        return Col{((r - 1) * s + 1) * v, ((g - 1) * s + 1) * v, ((b - 1) * s + 1) * v, 1};
    };
    Sdf tile = RoundRect(1, 1, 98, 98, 16);
    img.Fill(tile, Vertical(hsv(hue, 0.45f, 1.f), hsv(hue, 0.8f, 0.7f), 0, 100));
    // A motif per family: fanned cards, stars, rings, sparks.
    int family = index % 4;
    if (family == 0) {
        // The cards start at x = 26, 40 and 54 and rise by 4 each time. Each is outlined before
        // the next one covers part of it.
        for (int i = 0; i < 3; ++i) {
            float x = 26 + i * 14.f, y = 30 - i * 4.f;
            img.Fill(RoundRect(x, y, 30, 42, 5), Solid(Col::Hex(0xFFFFFF)));
            img.Fill(Ring(RoundRect(x, y, 30, 42, 5), 1.2f), Solid({0, 0, 0, 0.25f}));
        }
    } else if (family == 1) {
        for (int i = 0; i < 5; ++i) {
            // 1.2566 is a fifth of a turn in radians, which spaces the five stars evenly. Adding
            // the index turns the ring, so thumbnails of this family differ in more than colour.
            float a = i * 1.2566f + index;
            img.Fill(Star(50 + std::cos(a) * 24, 50 + std::sin(a) * 24, 10, 4, 5), Solid(Col::Hex(0xFFF4B0)));
        }
        img.Fill(Star(50, 50, 16, 7, 5), Solid(Col::Hex(0xFFFFFF)));
    } else if (family == 2) {
        for (int i = 0; i < 3; ++i)
            img.Fill(Ring(Circle(50, 50, 12 + i * 10.f), 3), Solid({1, 1, 1, 0.9f - i * 0.25f}));
    } else {
        for (int i = 0; i < 8; ++i) {
            float a = i * 0.785f;
            img.Fill(Capsule({50 + std::cos(a) * 10, 50 + std::sin(a) * 10},
                             {50 + std::cos(a) * 30, 50 + std::sin(a) * 30}, 2.5f),
                     Solid(Col::Hex(0xFFFFFF)));
        }
        img.Fill(Circle(50, 50, 7), Solid(Col::Hex(0xFFF4B0)));
    }
    // The number shown is one more than the index in the sprite's name: winanim_thumb_0 shows 1.
    // Its dark plate goes over the motif so that the digits stay readable.
    Mask number = TextMask(FontPath(kBold), 60, std::to_string(index + 1));
    img.Fill(RoundRect(66, 72, 28, 22, 8), Solid({0, 0, 0, 0.35f}));
    DrawFitted(img, number, 69, 75, 22, 16, Solid(Col::Hex(0xFFFFFF)));
    img.Fill(Ring(tile, 2), Solid({1, 1, 1, 0.7f}));
    return img;
}

// suit runs from 1 to 4: spade, heart, club, diamond. Any other value would read outside the glyph
// table. Odd suits are dark and even ones red, and the pale disc behind lifts the dark glyphs off
// a dark ground.
Image ParticleSuit(int suit) {
    static const char* glyphs[4] = {"\u2660", "\u2665", "\u2663", "\u2666"};
    Image img(32, 32);
    img.Fill(Circle(16, 16, 15), Radial({1, 1, 1, 0.55f}, {1, 1, 1, 0}, 16, 16, 15));
    Mask m = TextMask(FontPath("DejaVuSans.ttf"), 120, glyphs[suit - 1]);
    DrawFitted(img, m, 7, 7, 18, 18, Solid(Col::Hex(suit % 2 ? 0x303040 : 0xE03030)));
    return img;
}

// The game's mark: one playing card, the ace of spades, with its corner indices and a big spade,
// on a gold-edged ivory face (220 x 290 units, the shape the loading and home screens show).
Mask Turned(const Mask& m) {
    // Reversing the whole array turns the picture by half a turn, because the pixel at i goes to
    // count - 1 - i. In a 3 x 2 mask (1, 0) moves from index 1 to index 4, which is (1, 1). This
    // relies on the values lying row by row without padding; width and height stay as they are.
    Mask out = m;
    std::reverse(out.a.begin(), out.a.end());
    return out;
}

Image GameLogo() {
    const float W = 220, H = 290;
    Image img(static_cast<int>(W), static_cast<int>(H));
    Sdf card = RoundRect(8, 6, W - 16, H - 16, 24);
    img.Fill(Offset(RoundRect(12, 13, W - 20, H - 20, 24), 1), Solid({0, 0, 0, 0.28f}));
    img.Fill(card, Vertical(Col::Hex(0xFFFFFF), Col::Hex(0xF1EDE2), 6, H - 10));
    img.Fill(Ring(Offset(card, -2.5f), 5), Vertical(Col::Hex(0xE8C466), Col::Hex(0xB88A2A), 6, H - 10));
    img.Fill(Ring(Offset(card, -13), 1.6f), Solid(Col::Hex(0xC9A04A, 0.8f)));
    const Col ink = Col::Hex(0x16161E);
    Mask ace = TextMask(FontPath("DejaVuSerif-Bold.ttf"), 160, "A");
    Mask spade = TextMask(FontPath("DejaVuSans.ttf"), 200, "\u2660");
    // Corner indices, the lower one turned over.
    DrawFitted(img, ace, 26, 24, 34, 40, Solid(ink));
    DrawFitted(img, spade, 28, 68, 30, 30, Solid(ink));
    // The lower indices mirror the upper ones through the middle of the card. The card spans 6 to
    // 280 of the 290 units, so its lower margin is 4 larger than its upper one, and the extra 4
    // makes up for that: the letter at 24 to 64 comes out at 222 to 262.
    DrawFitted(img, Turned(ace), W - 60, H - 64 - 4, 34, 40, Solid(ink));
    DrawFitted(img, Turned(spade), W - 58, H - 98 - 4, 30, 30, Solid(ink));
    // The big spade, with a soft light on its upper left.
    const float bx = 46, by = 82, bw = W - 92, bh = 124;
    DrawFitted(img, spade, bx, by, bw, bh, Vertical(Col::Hex(0x34344A), Col::Hex(0x0E0E16), by, by + bh));
    // The same scale and centring as DrawFitted used for the big spade, worked out again here
    // because the light must go through the same mask at the same place. If the fitting changes,
    // these lines must follow, or the light will slip off the spade.
    float scale = std::min(bw / spade.w, bh / spade.h);
    float gx = bx + (bw - spade.w * scale) / 2, gy = by + (bh - spade.h * scale) / 2;
    img.DrawMask(spade, gx, gy, scale, [=](float x, float y) {
        // An oval falloff around a point about a third of the way into the glyph, 30 units wide
        // and 24 high to each side. At its centre the light has an alpha of 0.2, and beyond the
        // oval the clamp makes it 0.
        float d =
            Len((x - (gx + spade.w * scale * 0.34f)) / 30.f, (y - (gy + spade.h * scale * 0.34f)) / 24.f);
        return Col{1, 1, 1, std::clamp(1.f - d, 0.f, 1.f) * 0.2f};
    });
    return img;
}

// Trophies ------------------------------------------------------------------------------------

Image TrophyCup(unsigned top, unsigned bottom, int stars, unsigned starColor) {
    Image img(120, 120);
    Col a = Col::Hex(top), b = Col::Hex(bottom);
    // Handles, bowl, stem and foot.
    img.Fill(Ring(Circle(28, 40, 14), 5), Solid(b));
    img.Fill(Ring(Circle(92, 40, 14), 5), Solid(b));
    // The circle is cut at y = 22, and its sides are closed off by the rim band from 16 to 26. It
    // ends at 64, below the stem's top at 62, so bowl and stem join.
    Sdf bowl = Intersect(Circle(60, 30, 34), RoundRect(26, 22, 68, 44, 0));
    img.Fill(Union(bowl, RoundRect(26, 16, 68, 10, 4)), Vertical(a, b, 16, 64));
    img.Fill(RoundRect(54, 62, 12, 18, 3), Solid(b));
    img.Fill(RoundRect(38, 80, 44, 10, 4), Vertical(a, b, 80, 90));
    img.Fill(RoundRect(30, 90, 60, 14, 5), Vertical(a.Scaled(0.95f), b.Scaled(0.85f), 90, 104));
    img.Fill(RoundRect(34, 22, 10, 26, 5), Solid({1, 1, 1, 0.35f}));
    // Stars across the bowl.
    for (int i = 0; i < stars; ++i) {
        // The row is centred on x = 60 with 15 units between stars: two stand at 52.5 and 67.5,
        // four at 37.5, 52.5, 67.5 and 82.5.
        float x = 60 + (i - (stars - 1) / 2.f) * 15;
        img.Fill(Star(x, 40, 8.5f, 3.8f, 5), Solid(Col::Hex(starColor)));
        img.Fill(Ring(Star(x, 40, 8.5f, 3.8f, 5), 1), Solid(b.Scaled(0.7f)));
    }
    return img;
}

Image TrophyBase(int index) {
    Image img(140, 50);
    // Each index moves the hue on by 0.137 of the colour circle, so neighbouring bases look
    // clearly different. fmod wraps it: index 8 gives 1.096, which becomes 0.096.
    float hue = std::fmod(index * 0.137f, 1.f);
    // Channels lie between 0.35 and 0.85 before v is applied, so the tints stay muted, and even
    // the brightest v of 1.1 reaches only 0.935, below full white.
    auto tint = [&](float v) {
        float r = std::clamp(std::fabs(hue * 6 - 3) - 1, 0.f, 1.f),
              g = std::clamp(2 - std::fabs(hue * 6 - 2), 0.f, 1.f),
              b = std::clamp(2 - std::fabs(hue * 6 - 4), 0.f, 1.f);
        return Col{(0.35f + r * 0.5f) * v, (0.35f + g * 0.5f) * v, (0.35f + b * 0.5f) * v, 1};
    };
    img.Fill(RoundRect(16, 2, 108, 16, 4), Vertical(tint(1.1f), tint(0.8f), 2, 18));
    img.Fill(RoundRect(4, 18, 132, 28, 6), Vertical(tint(1.0f), tint(0.65f), 18, 46));
    // Tier marks: one notch per step of six within the cycle of 34.
    int marks = 1 + (index - 1) % 5;
    // The dots are centred on x = 70, 12 apart. There are one to five of them: index 1 has one, 5
    // has five and 6 starts again with one.
    for (int i = 0; i < marks; ++i)
        img.Fill(Circle(70 + (i - (marks - 1) / 2.f) * 12, 32, 3.5f), Solid(Col::Hex(0xFFF2C0)));
    Mask n = TextMask(FontPath(kBold), 40, std::to_string(index));
    DrawFitted(img, n, 10, 24, 22, 16, Solid({1, 1, 1, 0.85f}));
    return img;
}

// Bonus boxes ---------------------------------------------------------------------------------

// A chest of one of three levels (wood, silver, gold trim) in one of its states: 0 shut, ready to
// open; 1 open, its coins showing in a glow (opened, claimed); 2 shut with a padlock and its
// colours dulled (not earned yet). The open chest covers the whole outline of the shut one, so it
// can lie over it.
Image Chest(int level, int state) {
    // level must be 1 to 3, as it indexes the colour tables after subtracting one. All levels
    // share one geometry and differ in colour, so a sprite can replace another without moving.
    Image img(100, 90);
    const unsigned bodies[3][2] = {{0xC88A4A, 0x8A5424}, {0x8AB0D8, 0x4A6E9A}, {0xB07AE0, 0x6A3AA0}};
    const unsigned bands[3] = {0x7A4A22, 0xE8EEF6, 0xFFD24A};
    const bool locked = state == 2, open = state == 1;
    // Unless locked, the colour passes through unchanged. Otherwise each channel keeps 45% of its
    // distance from the grey average and the result is darkened: (1, 0.5, 0) has grey 0.5 and
    // becomes (0.725, 0.5, 0.275) before the darkening. Padlock and latch plate do not pass
    // through here and keep their bright colours.
    auto dull = [&](Col c) {
        if (!locked) return c;
        float grey = (c.r + c.g + c.b) / 3;
        return Col{grey + (c.r - grey) * 0.45f, grey + (c.g - grey) * 0.45f, grey + (c.b - grey) * 0.45f, c.a}
            .Scaled(0.78f);
    };
    Col top = dull(Col::Hex(bodies[level - 1][0])), bottom = dull(Col::Hex(bodies[level - 1][1])),
        band = dull(Col::Hex(bands[level - 1])), edge = bottom.Scaled(0.6f);
    Sdf body = RoundRect(12, 44, 76, 40, 6);
    // Everything seen above and inside the open chest is painted before the body, whose front then
    // covers the lower parts of the coins and of the dark strip.
    if (open) {
        // The lid thrown back (its inside showing), the dark inside of the chest and the glow.
        Sdf lid = Polygon({{8, 42}, {92, 42}, {84, 8}, {16, 8}});
        img.Fill(Circle(50, 38, 40), Radial(Col::Hex(0xFFF6C0, 0.85f), Col::Hex(0xFFE070, 0), 50, 38, 40));
        img.Fill(lid, Vertical(top.Scaled(0.7f), bottom.Scaled(0.55f), 8, 42));
        img.Fill(Ring(lid, 2), Solid(edge));
        img.Fill(RoundRect(44, 8, 12, 34, 2), Solid(band.Scaled(0.8f)));
        img.Fill(RoundRect(8, 36, 84, 13, 2), Solid(Col::Hex(0x3A2410)));
        // The coins heaped inside, over the front edge.
        for (auto [x, y, r] : {std::tuple{30.f, 40.f, 9.f},
                               {46.f, 36.f, 10.f},
                               {62.f, 38.f, 9.f},
                               {74.f, 42.f, 7.f},
                               {38.f, 32.f, 7.f},
                               {56.f, 30.f, 7.f},
                               {24.f, 44.f, 6.f}}) {
            img.Fill(Ellipse(x, y + 1.5f, r, r * 0.55f), Solid(Col::Hex(0xB87A10)));
            img.Fill(Ellipse(x, y, r, r * 0.55f),
                     Vertical(Col::Hex(0xFFF0A0), Col::Hex(0xF0B028), y - r, y + r));
        }
        // Five rays from (50, 34), at angles from -2.6 to -0.6 radians. y grows downward, so
        // negative angles point up and the fan opens above the coins.
        for (int i = 0; i < 5; ++i) {
            float a = -2.6f + i * 0.5f;
            img.Fill(Capsule({50, 34}, {50 + std::cos(a) * 44, 34 + std::sin(a) * 32}, 1.6f),
                     Solid(Col::Hex(0xFFF8C8, 0.55f)));
        }
        img.Fill(Star(28, 18, 5, 1.2f, 4), Solid(Col::Hex(0xFFFFFF)));
        img.Fill(Star(74, 22, 4, 1, 4), Solid(Col::Hex(0xFFFFFF)));
    }
    img.Fill(body, Vertical(top, bottom, 44, 84));
    img.Fill(RoundRect(12, 58, 76, 1.6f, 0), Solid(edge.WithAlpha(0.5f)));
    img.Fill(RoundRect(12, 71, 76, 1.6f, 0), Solid(edge.WithAlpha(0.5f)));
    img.Fill(Ring(body, 2), Solid(edge));
    for (float x : {16.f, 78.f})
        img.Fill(RoundRect(x, 44, 6, 40, 1), Solid(band));
    // The shut lid runs from 24 to 48 and overlaps the body's top at 44, so it is painted after
    // the body. The band at its lower edge marks the seam.
    if (!open) {
        Sdf lid = RoundRect(10, 24, 80, 24, 11);
        img.Fill(lid, Vertical(top.Scaled(1.12f), bottom, 24, 48));
        img.Fill(Ring(lid, 2), Solid(edge));
        img.Fill(RoundRect(10, 44, 80, 4, 1.5f), Solid(band));
        for (float x : {16.f, 78.f})
            img.Fill(RoundRect(x, 25, 6, 20, 1), Solid(band));
        img.Fill(RoundRect(20, 28, 60, 4, 2), Solid({1, 1, 1, 0.22f}));
    }
    // The latch, and on a chest not earned yet its padlock.
    img.Fill(RoundRect(44, 40, 12, 44, 2), Solid(band));
    img.Fill(RoundRect(43, 44, 14, 16, 3), Solid(open ? band.Scaled(0.85f) : Col::Hex(0xF2C240)));
    img.Fill(Circle(50, 50, 2.4f), Solid(Col::Hex(0x3A2A10)));
    img.Fill(RoundRect(49, 50, 2, 5, 1), Solid(Col::Hex(0x3A2A10)));
    if (locked) {
        // The shackle is a ring cut off at y = 61, one unit below the top of the padlock's body at
        // 60, so the two meet without a gap.
        img.Fill(Intersect(Ring(Circle(50, 60, 8), 3.4f), RoundRect(30, 44, 40, 17, 0)),
                 Solid(Col::Hex(0xB8BEC8)));
        img.Fill(RoundRect(39, 60, 22, 18, 4), Vertical(Col::Hex(0xFFD24A), Col::Hex(0xC88A14), 60, 78));
        img.Fill(Ring(RoundRect(39, 60, 22, 18, 4), 1.4f), Solid(Col::Hex(0x7A5208)));
        img.Fill(Circle(50, 67, 2.6f), Solid(Col::Hex(0x5A3A08)));
        img.Fill(RoundRect(49, 67, 2, 6, 1), Solid(Col::Hex(0x5A3A08)));
    }
    return img;
}

// The challenge's crown on a 48 x 40 box: a band with jewels under five points, each tipped with
// a ball; gold (a day won on its day, the success) or silver (a day won later).
Image ChallengeCrown(bool gold) {
    Image img(48, 40);
    const Col light = Col::Hex(gold ? 0xFFF08A : 0xFFFFFF), mid = Col::Hex(gold ? 0xF6C232 : 0xC8D0DC),
              dark = Col::Hex(gold ? 0xB8700C : 0x7A8494), edge = Col::Hex(gold ? 0x7A4606 : 0x4E5664);
    // The zigzag peaks at x = 4, 16.5, 31.5 and 44 and dips to 18 in the middle. The ball at (24,
    // 5) hangs over that dip and is joined to the crown by the half-clear diamond painted later.
    Sdf points =
        Polygon({{5, 30}, {4, 12}, {14, 21}, {16.5f, 8}, {24, 18}, {31.5f, 8}, {34, 21}, {44, 12}, {43, 30}});
    Sdf band = RoundRect(5, 27, 38, 9, 2.5f);
    Sdf tips = Union(Union(Circle(4, 11, 3.2f), Circle(44, 11, 3.2f)),
                     Union(Union(Circle(16.5f, 7, 3.2f), Circle(31.5f, 7, 3.2f)), Circle(24, 5, 3.6f)));
    // The joined outline is used for the dark edge alone: grown by half a unit and painted first,
    // it shows as one thin rim around all the parts and draws no lines between them.
    Sdf crown = Union(Union(points, band), tips);
    img.Fill(Offset(crown, 0.5f), Solid(edge.WithAlpha(0.9f)));
    img.Fill(Union(points, tips), Vertical(light, mid, 4, 30));
    img.Fill(Polygon({{24, 8}, {21, 18}, {24, 26}, {27, 18}}), Solid(light.WithAlpha(0.55f)));
    img.Fill(band, Vertical(mid, dark, 27, 36));
    img.Fill(RoundRect(7, 28.5f, 34, 1.6f, 0.8f), Solid(light.WithAlpha(0.7f)));
    // The jewels of the band: a red one in the middle between two blue.
    const Col red = Col::Hex(gold ? 0xE8323C : 0xB04A5A), blue = Col::Hex(gold ? 0x2A8AF0 : 0x4A7AB0);
    img.Fill(Ellipse(24, 31.5f, 3.6f, 2.9f), Vertical(red.Scaled(1.25f), red.Scaled(0.7f), 28.5f, 34.5f));
    for (float x : {13.f, 35.f})
        img.Fill(Circle(x, 31.5f, 2.4f), Vertical(blue.Scaled(1.3f), blue.Scaled(0.7f), 29, 34));
    for (auto [x, y] : {std::pair{23.f, 30.5f}, {12.3f, 30.7f}, {34.3f, 30.7f}})
        img.Fill(Circle(x, y, 0.9f), Solid({1, 1, 1, 0.85f}));
    img.Fill(Circle(24, 12.5f, 2.3f), Vertical(red.Scaled(1.25f), red.Scaled(0.7f), 10, 15));
    for (auto [x, y] : {std::pair{3, 10}, {23, 4}, {15.5f, 6}})
        img.Fill(Circle(x, y, 1), Solid({1, 1, 1, 0.8f}));
    return img;
}

// The picture of a missed day signed again on a 100 x 100 box: a calendar page with its rings and
// red head, a coin on the page and a green arrow turning back beside it.
Image ResignPage() {
    Image img(100, 100);
    Sdf page = RoundRect(10, 16, 80, 76, 10);
    // The page's shadow, 2 units to the right and 4 down. The page is painted over it, leaving a
    // strip at the right and bottom.
    img.Fill(Offset(RoundRect(12, 20, 80, 76, 10), 0), Solid({0, 0, 0, 0.22f}));
    img.Fill(page, Vertical(Col::Hex(0xFFFFFF), Col::Hex(0xE8ECF2), 16, 92));
    // Cutting the red head to the page keeps the page's rounded upper corners, while its lower
    // edge at 38 stays straight.
    img.Fill(Intersect(page, RoundRect(10, 16, 80, 22, 0)),
             Vertical(Col::Hex(0xFF6A5A), Col::Hex(0xD0342A), 16, 38));
    img.Fill(Ring(page, 2), Solid(Col::Hex(0x8A2A22)));
    // The day lines of the page, lightly, behind the coin.
    for (float y : {50.f, 62.f, 74.f})
        for (float x : {18.f, 32.f, 46.f, 60.f, 74.f})
            img.Fill(RoundRect(x, y, 8, 6, 1.5f), Solid(Col::Hex(0xC8D0DC)));
    for (float x : {30.f, 70.f}) {
        img.Fill(RoundRect(x - 4, 8, 8, 18, 4), Vertical(Col::Hex(0xE6EAF0), Col::Hex(0x8A94A4), 8, 26));
        img.Fill(Ring(RoundRect(x - 4, 8, 8, 18, 4), 1.2f), Solid(Col::Hex(0x4E5664)));
    }
    DrawCoin(img, 36, 66, 17);
    // The back arrow on the right: a thick half ring from the bottom round to the top, its head
    // pointing back (left) over the coin.
    const Col green = Col::Hex(0x3CB83A), greenDark = Col::Hex(0x1E7A22);
    const float cx = 66, cy = 67, r = 15;
    // The rectangle starts at cx, so it keeps the right half of the ring. The tail below is 7 high
    // like the ring's stroke and overlaps its lower end. The head's flat side reaches one unit
    // past cx at the upper end. Filled as one shape, they show no seams.
    Sdf arc = Intersect(Ring(Circle(cx, cy, r), 7), RoundRect(cx, cy - r - 8, r + 10, 2 * r + 16, 0));
    Sdf tail = RoundRect(cx - 8, cy + r - 3.5f, 12, 7, 2.5f);
    Sdf head = Polygon({{cx - 14, cy - r}, {cx + 1, cy - r - 11}, {cx + 1, cy - r + 11}});
    Sdf arrow = Union(Union(arc, tail), head);
    // A white border, 2 units wide, under the green arrow keeps it apart from the coin and the day
    // lines.
    img.Fill(Offset(arrow, 2), Solid(Col::Hex(0xFFFFFF)));
    img.Fill(arrow, Vertical(green.Scaled(1.2f), greenDark, cy - r - 11, cy + r + 4));
    img.Fill(Ring(arrow, 1), Solid(greenDark.Scaled(0.8f)));
    return img;
}

} // namespace

// Writes the ui, table_places and winanim_thumbnails sheets and the logo into pz_ui, and contact
// sheets if a preview folder is given. The sprites take their pixel density from the DensityScope
// in force when they are made, so an image must be created inside the right scope. Returns true
// only if every save succeeded.
bool WriteInterfaceArt(const std::string& bundles, const std::string& preview) {
    std::string folder = bundles + "/pz_ui";
    SheetBuilder ui("ui", 1024);
    // Interface sprites are made at twice the pixels of the units they are shown at.
    DensityScope twice(2);
    // Stretch borders, which must cover the parts of a sprite that may not be stretched. One
    // border is 30 instead of 24, which leaves room for the 6-unit lip of the buttons.
    const std::vector<int> button = {24, 24, 24, 30};
    ui.Add("button_green", Button(0x7CDC5A, 0x3CA83A, 0x2A7A2A), button);
    ui.Add("button_blue", Button(0x6AC0FF, 0x2A7AE0, 0x1C54A8), button);
    ui.Add("button_orange", Button(0xFFC05A, 0xF08A1E, 0xB8600E), button);
    ui.Add("button_red", Button(0xFF7A6A, 0xDA3A30, 0xA0221C), button);
    ui.Add("button_purple", Button(0xC89AFF, 0x8A52E0, 0x5E2EA8), button);
    ui.Add("button_grey", Button(0xE2E6EC, 0xAAB2BE, 0x7A8290), button);
    ui.Add("panel_dialog", Panel(0xFFFDF8, 0xE0C89A, 0xF4EBDA, 128, 28, 4), {40, 40, 40, 40});
    ui.Add("panel_title", Panel(0x5AA8F0, 0x2A6EC0, 0x3A84D8, 96, 20, 3), {30, 30, 30, 30});
    ui.Add("panel_cell", Panel(0xFFFFFF, 0xE6DCC8, 0xF8F4EC, 64, 14, 2), {20, 20, 20, 20});
    ui.Add("panel_dark", Panel(0x101820, 0x101820, 0x101820, 64, 18, 0), {22, 22, 22, 22});
    ui.Add("progress_bg", Bar(0xC8CED6, 0xE6EAF0, 120, 24), {12, 12, 12, 12});
    ui.Add("progress_fill", Bar(0x8AE06A, 0x3AAA3A, 120, 24), {12, 12, 12, 12});
    ui.Add("slider_bg", Bar(0xB8C0CA, 0xDCE2EA, 120, 16), {8, 8, 8, 8});
    ui.Add("slider_fill", Bar(0x6AC0FF, 0x2A7AE0, 120, 16), {8, 8, 8, 8});
    ui.Add("slider_handle", Knob(40));
    ui.Add("toggle_on", Toggle(true), {24, 24, 24, 24});
    ui.Add("toggle_off", Toggle(false), {24, 24, 24, 24});
    ui.Add("toggle_knob", Knob(44));
    {
        // the coin, experience and tool icons: drawn at 128 and 160 units, twice the size they
        // are shown at, already
        DensityScope once(1);
        ui.Add("icon_coin", Coin(128));
        ui.Add("icon_exp", ExpIcon(128));
        ui.Add("tool_magic", MagicWand(160));
        ui.Add("tool_unlock", Lock(160, true));
        ui.Add("tool_shuffle", Shuffle(160));
    }
    // The block above has ended its scope, so from here on the density is two again and sizes are
    // in screen units.
    ui.Add("icon_close", CloseIcon(56));
    ui.Add("button_close", CloseIcon(64));
    ui.Add("icon_video", VideoIcon(56));
    ui.Add("icon_glow", Glow(96));
    ui.Add("icon_point", PointToken(56));
    ui.Add("icon_coins", CoinPile(120, 100, false));
    ui.Add("icon_coins_big", CoinPile(120, 100, true));
    ui.Add("icon_lock", Lock(48, false));
    ui.Add("icon_unlocked", Lock(48, true));
    ui.Add("icon_check", Check(48));
    ui.Add("icon_crown_gold", ChallengeCrown(true));
    ui.Add("icon_crown_plain", ChallengeCrown(false));
    ui.Add("icon_chest_coins", Chest(1, 0));
    ui.Add("icon_resign", ResignPage());
    ui.Add("icon_reddot", RedDot(24));
    ui.Add("icon_back", Arrow(56, true));
    ui.Add("icon_next", Arrow(56, false));
    ui.Add("icon_settings", Gear(56));
    ui.Add("icon_hint", Bulb(56));
    ui.Add("icon_undo", Undo(56));
    ui.Add("icon_shop", Bag(56));
    // The lambda is called on the spot, so the drawn picture is passed to the sheet without a
    // function of its own.
    ui.Add("icon_star", [] {
        Image i(48, 48);
        i.Fill(Star(24, 25, 22, 10, 5), Vertical(Col::Hex(0xFFF08A), Col::Hex(0xF0A820), 2, 46));
        return i;
    }());
    for (int m = 0; m < 4; ++m)
        ui.Add("medal_small_" + std::to_string(m), Medal(48, m));
    for (int s = 1; s <= 4; ++s)
        ui.Add("particle_suit_" + std::to_string(s), ParticleSuit(s));
    SheetBuilder table("table_places", 1024);
    {
        DensityScope once(1); // at the card faces' own pixel size
        AddTableArt(table);
    }
    // If the ui sheet fails, the && skips saving the table sheet. The later saves stand before ok
    // in their expressions, so they run whatever has failed earlier.
    bool ok = ui.Save(folder) && table.Save(folder);
    // The game's mark is a picture of its own (the loading screen draws its whole texture).
    ok = GameLogo().SavePng(folder + "/logo_game.png") && ok;
    if (!preview.empty()) {
        // Copies the ui.png that ui.Save has just written, so it must stay after that call.
        // Without overwrite_existing, a second run into the same preview folder would throw.
        std::filesystem::copy_file(folder + "/ui.png", preview + "/ui_sheet.png",
                                   std::filesystem::copy_options::overwrite_existing);
        // The pictures at the sizes the screens show them, on a light and a dark ground.
        DensityScope once(1);
        // At density one these sizes are doubled by hand to match the pixels of the real sprites:
        // the 56-unit icons are 112 here and the 48-unit check is 96. The coin stays at 128, as it
        // was also made at density one.
        std::vector<Image> icons = {Coin(128),      VideoIcon(112),          Check(96),
                                    CloseIcon(112), PointToken(112),         CoinPile(240, 200, false),
                                    Glow(192),      CoinPile(240, 200, true)};
        const int sizes[4] = {20, 24, 32, 48};
        // One column of 60 per icon and two grounds of four rows, 56 each: eight icons give 488 x
        // 456. The dark ground begins at y = 228, and its rows are shifted down by the same 228.
        Image sheet(int(icons.size()) * 60 + 8, 2 * 4 * 56 + 8);
        sheet.Clear(Col::Hex(0xF4F4F0));
        sheet.Fill(RoundRect(0, 4 * 56 + 4, float(sheet.W()), 4 * 56 + 8, 0), Solid(Col::Hex(0x1C2A48)));
        for (int ground = 0; ground < 2; ++ground)
            for (int k = 0; k < 4; ++k)
                for (size_t i = 0; i < icons.size(); ++i) {
                    // Scaled by width, so wide pictures come out lower than the row's size: at 48
                    // the 240 x 200 pile is drawn at 0.2 and is 40 high.
                    float s = float(sizes[k]) / icons[i].W();
                    sheet.Draw(icons[i], 8 + i * 60.f, 8 + ground * 228.f + k * 56.f, s);
                }
        ok = sheet.SavePng(preview + "/icons_sheet.png") && ok;
    }

    SheetBuilder wins("winanim_thumbnails", 1024);
    for (int i = 0; i < 31; ++i)
        wins.Add("winanim_thumb_" + std::to_string(i), WinThumbnail(i));
    // Save stands before ok so that this sheet is written even when an earlier one failed.
    return wins.Save(folder) && ok;
}

bool WriteTrophyArt(const std::string& bundles) {
    std::string folder = bundles + "/pz_lt";
    DensityScope twice(2);
    SheetBuilder cups("trophies", 512);
    // The number after star_ is the count of stars. One-star cups come in four colourings; cups
    // with two to four stars share the gold one. The base for a cup is a separate sprite on the
    // second sheet.
    cups.Add("Trophy_star_1_1", TrophyCup(0xF0B47A, 0xA8602C, 1, 0xFFF2C0));
    cups.Add("Trophy_star_1_2", TrophyCup(0xF2F4F8, 0x9AA4B4, 1, 0xFFE27A));
    cups.Add("Trophy_star_1_3", TrophyCup(0xFFE680, 0xD89A18, 1, 0xFFFFFF));
    cups.Add("Trophy_star_1_4", TrophyCup(0xBDF2FF, 0x4AA8E0, 1, 0xFFFFFF));
    cups.Add("Trophy_star_2", TrophyCup(0xFFE680, 0xD89A18, 2, 0xFFFFFF));
    cups.Add("Trophy_star_3", TrophyCup(0xFFE680, 0xD89A18, 3, 0xFFFFFF));
    cups.Add("Trophy_star_4", TrophyCup(0xFFE680, 0xD89A18, 4, 0xFFFFFF));
    SheetBuilder bases("trophy_bases", 1024);
    for (int b = 1; b <= 34; ++b)
        bases.Add("Trophy_Base_" + std::to_string(b), TrophyBase(b));
    return cups.Save(folder) && bases.Save(folder);
}

bool WriteBonusBoxArt(const std::string& bundles) {
    std::string folder = bundles + "/pz_bb";
    DensityScope twice(2);
    SheetBuilder boxes("dailytask_boxes", 512);
    for (int level = 1; level <= 3; ++level) {
        std::string n = std::to_string(level);
        // The plain name holds state 0, shut and ready to open. The name with close holds state 2,
        // the dulled chest with its padlock, not merely a shut one.
        boxes.Add("dailytask_box_" + n, Chest(level, 0));
        boxes.Add("dailytask_box_open_" + n, Chest(level, 1));
        boxes.Add("dailytask_box_close_" + n, Chest(level, 2));
    }
    // The reward chests of the star box and the level rewards: body and lid of four colours
    // (background, card back, city, coins).
    const unsigned gifts[4][2] = {
        {0x6AC0FF, 0x2A6AC8}, {0xFF8AB0, 0xC83A6A}, {0xFFD24A, 0xD08A10}, {0x8AE06A, 0x3A9A3A}};
    for (int n = 1; n <= 4; ++n) {
        Col top = Col::Hex(gifts[n - 1][0]), bottom = Col::Hex(gifts[n - 1][1]);
        // Body and lid are separate sprites. Both ribbons are 16 wide and centred, at 60 of 120
        // and at 66 of 132, so they line up when the lid is centred over the body; the lid then
        // stands out 6 units on each side.
        Image body(120, 80);
        body.Fill(RoundRect(4, 4, 112, 72, 8), Vertical(top, bottom, 4, 76));
        body.Fill(RoundRect(52, 4, 16, 72, 2), Solid(Col::Hex(0xFFF4C0)));
        boxes.Add("reward_gift_d_" + std::to_string(n), body);
        Image lid(132, 44);
        lid.Fill(RoundRect(2, 8, 128, 34, 8), Vertical(top.Scaled(1.15f), bottom, 8, 42));
        lid.Fill(RoundRect(58, 8, 16, 34, 2), Solid(Col::Hex(0xFFF4C0)));
        // Two ovals, 14 units to either side of the ribbon's centre, form the bow. With their
        // centres at y = 8 and a half height of 8 they just reach the top of the picture.
        lid.Fill(Union(Ellipse(52, 8, 14, 8), Ellipse(80, 8, 14, 8)), Solid(Col::Hex(0xFFF4C0)));
        boxes.Add("reward_gift_g_" + std::to_string(n), lid);
    }
    return boxes.Save(folder);
}

bool WritePosterArt(const std::string& bundles) {
    std::string folder = bundles + "/crosspromotion";
    // main removes this folder at the start of a run, and the poster is written directly with
    // SavePng, so the folder is made again here.
    std::filesystem::create_directories(folder);
    Image img(560, 300);
    // A constant distance of -1 counts as inside everywhere, so the gradient fills the whole
    // picture.
    img.Fill([](float, float) { return -1.f; }, Vertical(Col::Hex(0xFFB36A), Col::Hex(0x6A4AA8), 0, 300));
    img.Fill(Circle(400, 150, 60), Radial(Col::Hex(0xFFF2C0), Col::Hex(0xFFB36A, 0), 400, 150, 60));
    // Water and reeds.
    img.Fill(RoundRect(-10, 210, 580, 120, 0), Vertical(Col::Hex(0x4A3A88), Col::Hex(0x2A2060), 210, 300));
    // The remainders shift the reeds sideways by 0, 7 or 14 and vary their tops between 196 and
    // 160. The row looks uneven, yet comes out the same on every run.
    for (int i = 0; i < 14; ++i) {
        float x = 20 + i * 40.f + (i % 3) * 7;
        img.Fill(Capsule({x, 300}, {x + 6, 196 - (i % 4) * 12.f}, 2.2f), Solid(Col::Hex(0x1E1640)));
    }
    // A heron: body, neck, head and beak, legs.
    Col dark = Col::Hex(0x1E1640);
    // All parts of the bird share one opaque colour, so they can overlap and merge into a
    // silhouette. The legs end at 226, below the waterline at 210.
    img.Fill(Ellipse(160, 150, 46, 22), Solid(dark));
    img.Fill(Capsule({186, 140}, {206, 96}, 6), Solid(dark));
    img.Fill(Circle(208, 90, 9), Solid(dark));
    img.Fill(Polygon({{214, 86}, {246, 92}, {214, 95}}), Solid(dark));
    img.Fill(Capsule({150, 168}, {146, 226}, 2.5f), Solid(dark));
    img.Fill(Capsule({166, 168}, {170, 226}, 2.5f), Solid(dark));
    img.Fill(Polygon({{116, 146}, {92, 160}, {120, 158}}), Solid(dark));
    Mask title = TextMask(FontPath("DejaVuSerif-Bold.ttf"), 120, "Heronvale");
    // The shadow comes first, 2 to the left and 3 down. The factor 52 / title.h makes the text 52
    // high whatever size the mask has, which is why the title's gradient runs from 44 to 96.
    img.DrawMask(title, 284 - 2, 44 + 3, 52.f / title.h, Solid({0, 0, 0, 0.3f}));
    img.DrawMask(title, 284, 44, 52.f / title.h, Vertical(Col::Hex(0xFFFFFF), Col::Hex(0xFFE6B0), 44, 96));
    Mask sub = TextMask(FontPath(kBold), 60, "Play now");
    img.Fill(RoundRect(330, 222, 160, 48, 24), Vertical(Col::Hex(0x7CDC5A), Col::Hex(0x3CA83A), 222, 270));
    DrawFitted(img, sub, 346, 232, 128, 28, Solid(Col::Hex(0xFFFFFF)));
    return img.SavePng(folder + "/cb_heronvale_en.png");
}

} // namespace art
