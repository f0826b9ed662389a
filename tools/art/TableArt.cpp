// The places of the card table: the outlines drawn under the stock, the waste, the foundations
// and the columns, with the marks that tell an empty place's use (an ace, a king, the turn-over
// of the stock, the lock of a locked stock), and the sparks of a card reaching a foundation.
// Made at the card's own pixel size (twice the reference units), so they scale like the cards.
#include "Art.h"

#include <cmath>

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// The outline of an empty place: a faint fill and a light border, the card's own shape.
Image Slot(float fillAlpha, float borderAlpha) {
    Image img(kCardW, kCardH);
    Sdf body = RoundRect(3, 3, kCardW - 6.f, kCardH - 6.f, 14);
    img.Fill(body, Solid({1, 1, 1, fillAlpha}));
    img.Fill(Ring(Offset(body, -2), 4), Solid({1, 1, 1, borderAlpha}));
    return img;
}

Image SlotWithLetter(const char* letter) {
    Image img = Slot(0.10f, 0.42f);
    Mask m = TextMask(FontPath("DejaVuSans-Bold.ttf"), 200, letter);
    DrawFitted(img, m, 34, 58, kCardW - 68.f, kCardH - 116.f, Solid({1, 1, 1, 0.34f}));
    return img;
}

// A circular arrow: the waste turns over into the stock.
Image TurnOver(int px) {
    Image img(px, px);
    float c = px / 2.f, r = px * 0.3f, w = px * 0.1f;
    // the arc leaves a gap at the upper right, where the arrow head sits
    Sdf gap = Polygon({{c, c}, {c + px, c - px * 0.9f}, {c + px, c + px * 0.05f}});
    Sdf arc = Subtract(Ring(Circle(c, c, r), w), gap);
    Col white{1, 1, 1, 0.62f};
    img.Fill(arc, Solid(white));
    float a = -0.55f; // where the arc ends, radians from the x axis (y down)
    Vec tip{c + std::cos(a) * r, c + std::sin(a) * r};
    Vec along{-std::sin(a), std::cos(a)}; // the arc's direction at its end, clockwise
    Vec out{std::cos(a), std::sin(a)};
    float h = px * 0.16f;
    img.Fill(Polygon({{tip.x + out.x * h, tip.y + out.y * h},
                      {tip.x - out.x * h, tip.y - out.y * h},
                      {tip.x - along.x * h * 1.3f, tip.y - along.y * h * 1.3f}}),
             Solid(white));
    return img;
}

Image LockMark(int px) {
    Image img(px, px);
    float c = px / 2.f;
    Col white{1, 1, 1, 0.62f};
    Sdf shackle = Intersect(Ring(Circle(c, px * 0.4f, px * 0.17f), px * 0.07f),
                            RoundRect(0, 0, float(px), px * 0.44f, 0));
    Sdf legs = Union(RoundRect(c - px * 0.205f, px * 0.38f, px * 0.07f, px * 0.12f, 0),
                     RoundRect(c + px * 0.135f, px * 0.38f, px * 0.07f, px * 0.12f, 0));
    img.Fill(Union(shackle, legs), Solid(white));
    Sdf body = RoundRect(px * 0.22f, px * 0.48f, px * 0.56f, px * 0.38f, px * 0.06f);
    img.Fill(Subtract(body, Circle(c, px * 0.64f, px * 0.06f)), Solid(white));
    return img;
}

// A soft round spark, white (tinted by the particle's colour when drawn).
Image Spark(int px) {
    Image img(px, px);
    float c = px / 2.f;
    img.Fill(Circle(c, c, c - 1), Radial({1, 1, 1, 1}, {1, 1, 1, 0}, c, c, c - 1));
    img.Fill(Star(c, c, c * 0.9f, c * 0.16f, 4, kPi / 4), Solid({1, 1, 1, 0.8f}));
    return img;
}

} // namespace

void AddTableArt(SheetBuilder& sheet) {
    sheet.Add("table_place_slot", Slot(0.06f, 0.26f));
    sheet.Add("table_place_stock", Slot(0.10f, 0.42f));
    sheet.Add("table_place_foundation", SlotWithLetter("A"));
    sheet.Add("table_place_column", SlotWithLetter("K"));
    sheet.Add("table_mark_turnover", TurnOver(112));
    sheet.Add("table_mark_lock", LockMark(112));
    sheet.Add("table_spark", Spark(48));
}

} // namespace art
