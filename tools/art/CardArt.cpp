// Card faces of the 22 grades, the large-print numbers, the default card back and table background.
#include "Art.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace art {

namespace {
// Draws playing-card faces, a card back and a table background as images, from distance shapes and
// font glyph masks. Grade looks are read once from card_grades.json and cached by Grades(), so
// SetRecipesFolder has to be called before the first use of Grades() to have an effect on it.
// MakeGrade turns one look into separate pieces, and ComposeCard stacks those pieces into a face,
// which the grade's own preview also uses. Suits run from 1 to 4 with 2 and 4 red, numbers from 1
// (ace) to 13 (king), and tables are indexed by that value minus 1.
inline float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}
// The order fixes the suit numbers: index 0 is suit 1, so the red suits land on 2 and 4, which
// SuitImage and ComposeCard test for.
constexpr const char* kSuitGlyphs[4] = {"\u2660", "\u2665", "\u2663",
                                        "\u2666"}; // spade, heart, club, diamond
constexpr const char* kNumberText[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Floor rather than truncation keeps the result in 0 to 1 for negative input too: -0.25 gives
// 0.75. The patterns therefore repeat without a seam across zero, and the sunburst can pass in
// negative angles.
float Fract(float v) {
    return v - std::floor(v);
}

// Repeating pattern shapes in a cell of size s.
Sdf PatternShape(int pattern, float s, float cx, float cy) {
    // A negative result lies inside the shape and a positive one outside. The lambdas capture by
    // value because they are called after this function has returned. Only the sunburst uses cx
    // and cy; the other patterns are anchored at the image origin.
    switch (pattern) {
    case 1: // dots on a staggered grid
        return [=](float x, float y) {
            float row = std::floor(y / s);
            // Odd rows shift by half a cell: with s = 14, row 0 moves by 0 and row 1 by 7. A
            // negative odd row gives -7, which lands on the same places because the cells repeat
            // every 14.
            float ox = std::fmod(row, 2.f) * s / 2;
            float fx = Fract((x + ox) / s) * s - s / 2, fy = Fract(y / s) * s - s / 2;
            return Len(fx, fy) - s * 0.14f;
        };
    case 2: // diagonal stripes
        // The distance is taken along x + y, so with s = 14 a band measures 3.36 px along either
        // axis but only about 2.4 px straight across.
        return [=](float x, float y) { return std::fabs(Fract((x + y) / s) * s - s / 2) - s * 0.12f; };
    case 3: // grid lines
        return [=](float x, float y) {
            // fx and fy are distances from the cell's middle, so s / 2 minus them is the distance
            // to the nearest cell edge. The lines run on the cell edges and are 1.2 px wide.
            float fx = std::fabs(Fract(x / s) * s - s / 2), fy = std::fabs(Fract(y / s) * s - s / 2);
            return std::min(s / 2 - fx, s / 2 - fy) - 0.6f;
        };
    case 4: // diamond lattice
        return [=](float x, float y) {
            float fx = Fract(x / s) * s - s / 2, fy = Fract(y / s) * s - s / 2;
            // The factor is 1 / sqrt(2): it turns the sum of both axes into the distance straight
            // across a slanted side. MakeCardBack and MakeTableBackground put a Ring around this
            // shape, whose width relies on that scale.
            return (std::fabs(fx) + std::fabs(fy) - s * 0.32f) * 0.7071f;
        };
    case 5: // waves
        return [=](float x, float y) {
            float fy = Fract(y / s) * s - s / 2;
            // One full sine wave spans one cell across, so neighbours join up. With s = 14 the
            // line swings 2.52 px and is 0.9 px to each side, well within the 7 px to the cell's
            // edge, so it is not cut at the row boundary.
            return std::fabs(fy - std::sin(x / s * 2 * float(M_PI)) * s * 0.18f) - 0.9f;
        };
    case 6: // scales: rings on staggered rows
        return [=](float x, float y) {
            // Rows are half a cell high while the rings have a radius of half a cell, centred on
            // the row's top edge. With s = 14 only the lower half of each 7 px ring shows, and its
            // lowest point touches the next row, whose rings are shifted by 7.
            float row = std::floor(y / (s * 0.5f));
            float ox = std::fmod(row, 2.f) * s / 2;
            float fx = Fract((x + ox) / s) * s - s / 2, fy = Fract(y / (s * 0.5f)) * s * 0.5f;
            return std::fabs(Len(fx, fy) - s * 0.5f) - 0.7f;
        };
    case 7: // sunburst from the centre
        return [=](float x, float y) {
            float angle = std::atan2(y - cy, x - cx);
            float r = Len(x - cx, y - cy);
            // The turn is split into 24 sectors of 15 degrees, and the middle half of each is
            // filled. The sector count is whole, so the rays also meet cleanly where atan2 jumps
            // from pi to -pi.
            float f = std::fabs(Fract(angle / (2 * float(M_PI)) * 24) - 0.5f) - 0.25f;
            // Converts the fraction of a sector into pixels by the sector's arc length at this
            // radius, which keeps the ray edges equally sharp near and far. The lower limit of 1
            // stops that length from shrinking to zero at the centre.
            return f * (2 * float(M_PI) * std::max(r, 1.f) / 24);
        };
    case 8: // small stars
        return [=](float x, float y) {
            float row = std::floor(y / s);
            float ox = std::fmod(row, 2.f) * s / 2;
            float fx = Fract((x + ox) / s) * s, fy = Fract(y / s) * s;
            // The star is placed in the cell's own coordinates. Its outer radius is 0.2 of the
            // cell, so it stays clear of the cell edges and neighbouring cells need no check.
            return Star(s / 2, s / 2, s * 0.2f, s * 0.09f, 5)(fx, fy);
        };
    default:
        // Far outside everywhere, so filling with it paints nothing.
        return [](float, float) { return 1e9f; };
    }
}

// x and y are the ornament's centre. Only the arcs use rotation, which is the direction in radians
// from that centre toward the card's corner.
Sdf Ornament(int kind, float x, float y, float size, float rotation) {
    switch (kind) {
    case 1:
        return Circle(x, y, size * 0.32f);
    case 2:
        return Polygon(
            {{x, y - size * 0.55f}, {x + size * 0.36f, y}, {x, y + size * 0.55f}, {x - size * 0.36f, y}});
    case 3:
        return Star(x, y, size * 0.55f, size * 0.23f, 5);
    case 4: {
        // A quarter ring around the corner with a dot at its middle.
        float dx = std::cos(rotation), dy = std::sin(rotation);
        // The ring's centre is moved away from the card's corner, so its curve bulges toward the
        // corner. At the top left the rotation 1.25 pi points to (-0.707, -0.707); with size 11
        // the centre moves 4.7 px right and down, and the ring passes 4.4 px beyond the point on
        // the corner side.
        Sdf ring = Ring(Circle(x - dx * size * 0.6f, y - dy * size * 0.6f, size), 1.6f);
        // Keeps only the part of the ring near the point. The far side, 1.6 sizes away, falls
        // outside this circle.
        Sdf quarter = Intersect(ring, Circle(x, y, size * 0.9f));
        return Union(quarter, Circle(x, y, size * 0.18f));
    }
    default:
        return [](float, float) { return 1e9f; };
    }
}

// y0 and y1 are the top and bottom of the drawn symbol, so the gradient spans the symbol and not
// the whole image. The flat style uses the top colour alone.
Paint SuitPaint(const GradeStyle& st, bool red, float y0, float y1) {
    Col a = Col::Hex(red ? st.red1 : st.black1), b = Col::Hex(red ? st.red2 : st.black2);
    if (st.suitStyle == 0) return Solid(a);
    return Vertical(a, b, y0, y1);
}

// A suit symbol filling a square of size px, in the grade's style.
Image SuitImage(const GradeStyle& st, int suit, int px) {
    Image img(px, px);
    bool red = suit == 2 || suit == 4;
    float pad = px * 0.04f;
    Mask glyph = TextMask(FontPath("DejaVuSans.ttf"), 200, kSuitGlyphs[suit - 1]);
    float outline = 0;
    // The minimum keeps the rim visible on small symbols: 110 px gives 3.85, while 22 px would
    // give 0.77 and is raised to 1.5.
    if (st.suitStyle == 3 || st.suitStyle == 4) outline = std::max(1.5f, px * 0.035f);
    if (st.suitStyle == 2 && px > 60) outline = 0;
    // Room for the rim is taken off before scaling, so the outlined symbol still fits. For 110 px
    // with a rim of 3.85, the symbol gets 110 - 8.8 - 7.7 = 93.5 px.
    float box = px - 2 * pad - 2 * outline;
    float scale = std::min(box / glyph.w, box / glyph.h);
    float gw = glyph.w * scale, gh = glyph.h * scale;
    float gx = (px - gw) / 2, gy = (px - gh) / 2;
    if (outline > 0) {
        // The rim is a second, thicker mask drawn before the symbol, which then covers all but its
        // edge. Its thickness is wanted in image pixels but given in mask pixels, hence the
        // division: at a scale of 0.5, 3.85 becomes 8.
        Mask ring = TextMask(FontPath("DejaVuSans.ttf"), 200, kSuitGlyphs[suit - 1],
                             int(std::lround(outline / scale)));
        float s2 = scale;
        // The thicker mask is larger, so it starts half the extra size further up and left. This
        // keeps both masks on the same centre.
        float ox = gx - (ring.w - glyph.w) * s2 / 2, oy = gy - (ring.h - glyph.h) * s2 / 2;
        Col o = Col::Hex(st.suitOutline);
        img.DrawMask(ring, ox, oy, s2,
                     st.suitStyle == 4 ? Vertical(o.Scaled(1.25f), o.Scaled(0.75f), oy, oy + ring.h * s2)
                                       : Solid(o));
    }
    img.DrawMask(glyph, gx, gy, scale, SuitPaint(st, red, gy, gy + gh));
    if (st.suitStyle == 2 || st.suitStyle == 4) {
        // A soft highlight over the upper left part of the symbol.
        Paint gloss = [=](float x, float y) {
            // Distance measured in units of the highlight's own half axes: 0 at its centre, 1 at
            // its rim, where the white has faded out. Drawing it through the glyph mask keeps it
            // from spilling outside the symbol.
            float d = Len((x - (gx + gw * 0.35f)) / (gw * 0.42f), (y - (gy + gh * 0.28f)) / (gh * 0.3f));
            return Col{1, 1, 1, std::clamp(1.f - d, 0.f, 1.f) * 0.45f};
        };
        img.DrawMask(glyph, gx, gy, scale, gloss);
    }
    return img;
}

// Draws the text in white so that ComposeCard can tint it later. fill is the share of the height
// the glyph takes up.
Image NumberImage(const std::string& font, const char* text, int w, int h, float fill = 0.92f) {
    Image img(w, h);
    Mask m = TextMask(FontPath(font), 160, text);
    // Has to come before the scales, which divide by the mask's size.
    if (m.Empty()) return img;
    // All glyphs share one height; a wide one ("10") is narrowed to fit.
    float sy = h * fill / m.h;
    // Only the width gives way. A mask 200 wide and 120 high in a 64 x 60 image has sy = 0.46,
    // which would make it 92 px wide; sx drops to 0.307 for a width of 61.4, and the height stays
    // at 55.2.
    float sx = std::min(sy, w * 0.96f / m.w);
    float gw = m.w * sx, gh = m.h * sy;
    img.DrawMask(m, (w - gw) / 2, (h - gh) / 2, sx, sy, Solid({1, 1, 1, 1}));
    return img;
}

// Paints from back to front: base colour, pattern, calm area, frame lines, corner ornaments and
// border. The grade number matters beside the style: 22 has a radial base and 17 upward a second
// frame line.
Image Background(const GradeStyle& st, int grade) {
    Image img(kCardW, kCardH);
    float r = 12;
    Sdf card = RoundRect(0.5f, 0.5f, kCardW - 1.f, kCardH - 1.f, r);
    Col top = Col::Hex(st.bgTop), bottom = Col::Hex(st.bgBottom);
    if (grade == 22)
        img.Fill(card, Radial(top, bottom, kCardW / 2.f, kCardH * 0.55f, kCardH * 0.62f));
    else
        img.Fill(card, Vertical(top, bottom, 0, kCardH));

    // A frame colour of 0 means no frame line. The inner area then starts 3 px inside the border,
    // so a border of 2 gives an inset of 5.
    float inset = st.frame ? st.frameInset : st.borderWidth + 3;
    Sdf inner =
        RoundRect(inset, inset, kCardW - 2 * inset, kCardH - 2 * inset, std::max(2.f, r - inset * 0.6f));
    if (st.pattern) {
        // The pattern is cut 1.5 px short of the inner outline, which keeps it off the frame line.
        Sdf pat = Intersect(PatternShape(st.pattern, 14, kCardW / 2.f, kCardH / 2.f), Offset(inner, -1.5f));
        img.Fill(pat, Solid(Col::Hex(st.patternColor)), st.patternAlpha);
        // Keep the corner where the number sits calm: fade the pattern there with the background.
        float cx = inset + 36, cy = inset + 34;
        // Painted after the pattern to cover it, but before the frame and ornaments so that those
        // keep their full strength. The cut with the inner area stops the fade from reaching the
        // border.
        img.Fill(Intersect(Circle(cx, cy, 62), inner),
                 Radial(top.WithAlpha(0.92f), top.WithAlpha(0.f), cx, cy, 62));
    }
    if (st.frame) {
        img.Fill(Ring(inner, 1.6f), Solid(Col::Hex(st.frame)));
        if (grade >= 17) {
            // The second line runs 3.5 px inside the first and is thinner and fainter.
            Sdf inner2 = Offset(inner, -3.5f);
            img.Fill(Ring(inner2, 0.9f), Solid(Col::Hex(st.frame)), 0.8f);
        }
    }
    if (st.corner) {
        // The ornaments are centred 1 px inside the corners of the inner area. Each rotation
        // points outward to its own corner, with y growing downward: 1.25 pi is up and left, 0.25
        // pi down and right.
        float c = inset + 1;
        struct P {
            float x, y, rot;
        } pts[4] = {{c, c, float(M_PI) * 1.25f},
                    {kCardW - c, c, float(M_PI) * 1.75f},
                    {c, kCardH - c, float(M_PI) * 0.75f},
                    {kCardW - c, kCardH - c, float(M_PI) * 0.25f}};
        for (auto& p : pts) {
            if (st.corner == 4)
                img.Fill(Ornament(4, p.x, p.y, 11, p.rot), Solid(Col::Hex(st.cornerColor)));
            else
                img.Fill(Ornament(st.corner, p.x, p.y, 9, 0), Solid(Col::Hex(st.cornerColor)));
        }
    }
    // The border, with a faint inner shade so the card reads on any table.
    img.Fill(Ring(Offset(card, -st.borderWidth / 2), st.borderWidth), Solid(Col::Hex(st.border)));
    // Lies just inside the border's inner edge, so it darkens the face there and not the border.
    img.Fill(Ring(Offset(card, -st.borderWidth - 0.8f), 1.2f), Solid({0, 0, 0, 0.06f}));
    return img;
}

// A court picture: a framed figure with its headwear (J cap, Q tiara, K crown). The frame leaves
// the top kCourtClear pixels of the picture empty: the card's index reaches into them at the large
// print size, and stays whole there.
Image Court(const GradeStyle& st, int number, bool red) {
    // number must be 11, 12 or 13. The figure is painted from back to front, so the order of the
    // fills decides what covers what: robe, collar and emblem, hair, head, headwear, and the frame
    // lines last.
    Image img(kCourtW, kCourtH);
    const float W = kCourtW, H = kCourtH, clear = kCourtClear;
    Col robe1 = Col::Hex(red ? st.red1 : st.black1), robe2 = Col::Hex(red ? st.red2 : st.black2);
    Col gold = Col::Hex(0xD4A93A), goldDark = Col::Hex(0x9C7420);
    Col skin = Col::Hex(0xF3CDA6), skinShade = Col::Hex(0xE2AF85);
    Col hair =
        number == 12 ? Col::Hex(red ? 0xB5612A : 0x3A2A1E) : Col::Hex(number == 13 ? 0x8C8C8C : 0x5A3A1E);
    if (number == 13 && red) hair = Col::Hex(0xC9C2B8);

    // With clear = 26 the frame starts at y = 28 and ends at 146.
    Sdf frame = RoundRect(2, 2 + clear, W - 4, H - 4 - clear, 10);
    img.Fill(frame, Vertical(Col::Hex(st.bgTop).Lerp({1, 1, 1, 1}, 0.3f), Col::Hex(st.bgBottom), clear, H));
    // The figure is placed relative to headY, about 77 here, so a change to the clear strip moves
    // head, robe and headwear together.
    float cx = W / 2, headY = clear + (H - clear) * 0.42f, headR = 17;
    // Backdrop: a soft arch behind the figure.
    img.Fill(Intersect(Circle(W / 2, headY + 4, W * 0.42f), frame), Solid(robe1.WithAlpha(0.10f)));

    // Shoulders and robe.
    Sdf robe = Union(RoundRect(cx - 44, headY + 22, 88, H, 22),
                     Polygon({{cx - 50, H}, {cx + 50, H}, {cx + 30, headY + 30}, {cx - 30, headY + 30}}));
    // The robe shapes reach below the picture on purpose; this cut gives them the frame's outline,
    // rounded corners included.
    robe = Intersect(robe, frame);
    img.Fill(robe, Vertical(robe1, robe2, headY + 20, H));
    // Trim down the front and across the shoulders.
    img.Fill(Intersect(RoundRect(cx - 6, headY + 24, 12, H, 3), frame), Vertical(gold, goldDark, headY, H));
    img.Fill(Intersect(Ring(RoundRect(cx - 44, headY + 22, 88, H, 22), 3), frame), Solid(gold), 0.9f);
    // Collar.
    img.Fill(Polygon({{cx - 22, headY + 18},
                      {cx + 22, headY + 18},
                      {cx + 12, headY + 34},
                      {cx, headY + 26},
                      {cx - 12, headY + 34}}),
             Solid(Col::Hex(0xFFFFFF)));
    // A small suit emblem on the robe.
    Image emblem = SuitImage(st, red ? 2 : 1, 22);
    // Jacks carry the diamond or the club, queens and kings the heart or the spade, so one red and
    // one black picture serve two suits each.
    if (number == 11) emblem = SuitImage(st, red ? 4 : 3, 22);
    img.Draw(emblem, cx + 14, headY + 46, 1.f);

    // Hair behind the head (long for the queen).
    if (number == 12)
        img.Fill(Ellipse(cx, headY + 10, headR + 8, headR + 16), Solid(hair));
    else
        img.Fill(Ellipse(cx, headY - 2, headR + 3, headR + 2), Solid(hair));
    // Head, with a neck.
    img.Fill(RoundRect(cx - 6, headY + 8, 12, 14, 4), Solid(skinShade));
    // Covers the middle of the hair ellipse, leaving a rim of hair around the face.
    img.Fill(Ellipse(cx, headY, headR - 1, headR + 1),
             Vertical(skin, skinShade, headY - headR, headY + headR));
    // Beard for the king.
    if (number == 13)
        img.Fill(Intersect(Ellipse(cx, headY + 9, headR - 2, 14),
                           Subtract(Circle(cx, headY + 12, 40), Ellipse(cx, headY + 2, 8, 5))),
                 Solid(hair));
    // Eyes and mouth.
    img.Fill(Circle(cx - 6, headY - 2, 1.8f), Solid(Col::Hex(0x2A2A2A)));
    img.Fill(Circle(cx + 6, headY - 2, 1.8f), Solid(Col::Hex(0x2A2A2A)));
    if (number != 13)
        img.Fill(Intersect(Ring(Circle(cx, headY + 2, 7), 1.6f), RoundRect(cx - 8, headY + 5, 16, 6, 0)),
                 Solid(Col::Hex(0xB04A4A)));
    // Cheeks.
    img.Fill(Circle(cx - 10, headY + 5, 3), Solid(Col::Hex(0xF0A0A0, 0.5f)));
    img.Fill(Circle(cx + 10, headY + 5, 3), Solid(Col::Hex(0xF0A0A0, 0.5f)));

    // The top of the head, about y = 60, from which all headwear is measured. The crown's highest
    // jewels reach about y = 36, still below the frame's top edge at 28.
    float top = headY - headR;
    if (number == 13) {
        // Crown: a band with five points and jewels.
        Sdf crown = Polygon({{cx - 20, top + 4},
                             {cx - 22, top - 18},
                             {cx - 12, top - 8},
                             {cx - 6, top - 22},
                             {cx, top - 10},
                             {cx + 6, top - 22},
                             {cx + 12, top - 8},
                             {cx + 22, top - 18},
                             {cx + 20, top + 4}});
        img.Fill(crown, Vertical(gold.Scaled(1.2f), goldDark, top - 22, top + 4));
        img.Fill(Ring(crown, 1.2f), Solid(goldDark));
        // A jewel sits on each of the tall points. The inner two are 4 px higher than the outer
        // two, as in the polygon above.
        for (float jx : {-22.f, -6.f, 6.f, 22.f})
            img.Fill(Circle(cx + jx, top - 18 - (std::fabs(jx) < 10 ? 4 : 0), 2.6f),
                     Solid(Col::Hex(0xFFF4C0)));
        // On red kings the jewel keeps the robe colour; on black kings it is shifted 30% toward
        // red, which sets it apart from the dark robe.
        img.Fill(Circle(cx, top - 3, 3.4f), Solid(robe1.Lerp(Col::Hex(0xFF4060), red ? 0.f : 0.3f)));
    } else if (number == 12) {
        // Tiara: an arc with three rising points.
        Sdf tiara =
            Union(Intersect(Ring(Circle(cx, top + 14, 18), 5), RoundRect(cx - 30, top - 30, 60, 36, 0)),
                  Polygon({{cx - 7, top - 2}, {cx, top - 16}, {cx + 7, top - 2}}));
        img.Fill(tiara, Vertical(gold.Scaled(1.2f), goldDark, top - 16, top + 6));
        img.Fill(Circle(cx, top - 4, 3), Solid(robe1.Lerp(Col::Hex(0x60A0FF), red ? 0.f : 0.4f)));
        img.Fill(Circle(cx - 13, top + 1, 1.8f), Solid(Col::Hex(0xFFF4C0)));
        img.Fill(Circle(cx + 13, top + 1, 1.8f), Solid(Col::Hex(0xFFF4C0)));
    } else {
        // Jack: a cap with a brim and a feather.
        Sdf cap = Union(Ellipse(cx + 2, top - 2, 22, 10), RoundRect(cx - 22, top - 2, 44, 7, 3));
        img.Fill(cap, Vertical(robe1.Scaled(1.3f), robe2, top - 12, top + 5));
        img.Fill(RoundRect(cx - 22, top + 1, 44, 4, 2), Solid(gold));
        // The feather is five overlapping strokes climbing up and right, thinning from 3.2 to 2 px
        // in radius and alternating between two pale colours.
        for (int i = 0; i < 5; ++i) {
            float t = i / 4.f;
            img.Fill(Capsule({cx + 12 + t * 10, top - 6 - t * 14}, {cx + 16 + t * 12, top - 12 - t * 16},
                             3.2f - t * 1.2f),
                     Solid(Col::Hex(i % 2 ? 0xF2F2F2 : 0xE8D49A)));
        }
    }
    // Frame outline in the suit colour, with gold inside.
    img.Fill(Ring(Offset(frame, -1.5f), 3), Solid(robe1));
    // The frame lines come after the figure so that they stay whole: the jack's feather tip
    // reaches about y = 30, within the outline at the top.
    img.Fill(Ring(Offset(frame, -4.5f), 1.2f), Solid(gold));
    return img;
}

// Needs the background, numbers, suits and any courts of g to be filled already, because
// ComposeCard reads them.
Image Preview(const GradeArt& g, const std::vector<Image>& large) {
    // Two cards fanned: the ace of spades behind, the king of hearts in front.
    Image img(200, 150);
    Image ace = ComposeCard(g, large, 1, 1);
    Image king = ComposeCard(g, large, 2, 13);
    // A card shrinks to about 94 x 132 px, so the front one, placed at (82, 12), ends near (176,
    // 144) and fits the 200 x 150 image.
    float s = 0.56f;
    img.Draw(ace, 34, 8, s);
    // A soft shadow under the front card.
    img.Fill(RoundRect(88, 18, kCardW * s, kCardH * s, 7), Solid({0, 0, 0, 0.18f}));
    img.Draw(king, 82, 12, s);
    return img;
}
} // namespace

namespace {

// Keeps the folder in a static inside a function and hands out a reference, so the setter and the
// readers share one string. The default is relative to the working directory.
std::string& RecipesFolder() {
    static std::string folder = "assets/art";
    return folder;
}

// "#RRGGBB" as 0xRRGGBB; null (no colour) as 0.
unsigned HexColour(const nlohmann::json& v, const std::string& field) {
    // 0 is also what #000000 gives, and for the frame colour 0 means that no frame line is drawn.
    if (v.is_null()) return 0;
    std::string s = v.get<std::string>();
    // Checks the length and the leading sign before conversion: "#D4A93A" passes and becomes
    // 0xD4A93A, while "D4A93A" throws with the field's name.
    if (s.size() != 7 || s[0] != '#') throw std::runtime_error(field + ": expected #RRGGBB, got " + s);
    return static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
}

// The index of a name in a list of names.
int Named(const nlohmann::json& v, const std::vector<std::string>& names, const std::string& field) {
    // The position in the list is the stored code, so the order of each list is part of its
    // meaning. Matching is exact, including case.
    std::string s = v.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<int>(i);
    throw std::runtime_error(field + ": unknown value " + s);
}

GradeStyle ReadGrade(const nlohmann::json& j) {
    // These lists must keep the order of the numbers the drawing code tests: "stripes" is 2 in
    // PatternShape, "arcs" 4 in Ornament, "gloss" 2 in SuitImage. New names belong at the end,
    // together with a matching case.
    static const std::vector<std::string> patterns = {"none",  "dots",   "stripes",  "grid", "diamonds",
                                                      "waves", "scales", "sunburst", "stars"};
    static const std::vector<std::string> corners = {"none", "dots", "diamonds", "stars", "arcs"};
    static const std::vector<std::string> suitStyles = {"flat", "gradient", "gloss", "outlined", "metallic"};
    // Every key is required, since at() throws when one is absent. Colours may be null, but the
    // key must still be there.
    GradeStyle g;
    g.name = j.at("name").get<std::string>();
    g.bgTop = HexColour(j.at("background_top"), "background_top");
    g.bgBottom = HexColour(j.at("background_bottom"), "background_bottom");
    g.border = HexColour(j.at("border"), "border");
    g.borderWidth = j.at("border_width").get<float>();
    g.frame = HexColour(j.at("frame"), "frame");
    g.frameInset = j.at("frame_inset").get<float>();
    g.pattern = Named(j.at("pattern"), patterns, "pattern");
    g.patternColor = HexColour(j.at("pattern_color"), "pattern_color");
    g.patternAlpha = j.at("pattern_alpha").get<float>();
    g.corner = Named(j.at("corner"), corners, "corner");
    g.cornerColor = HexColour(j.at("corner_color"), "corner_color");
    g.font = j.at("font").get<std::string>();
    g.black1 = HexColour(j.at("black_top"), "black_top");
    g.black2 = HexColour(j.at("black_bottom"), "black_bottom");
    g.red1 = HexColour(j.at("red_top"), "red_top");
    g.red2 = HexColour(j.at("red_bottom"), "red_bottom");
    g.suitStyle = Named(j.at("suit_style"), suitStyles, "suit_style");
    g.suitOutline = HexColour(j.at("suit_outline"), "suit_outline");
    g.court = j.at("court").get<bool>();
    return g;
}

} // namespace

void SetRecipesFolder(const std::string& folder) {
    // Grades() adds the slash and the file name itself. A reference obtained from GetRecipesFolder
    // sees the new value as well.
    RecipesFolder() = folder;
}

const std::string& GetRecipesFolder() {
    return RecipesFolder();
}

// The grades' looks are data: assets/art/card_grades.json, one entry per grade in grade order.
const std::vector<GradeStyle>& Grades() {
    // The lambda runs once, on the first call. If it throws, the static stays uninitialised and
    // the next call reads the file again.
    static const std::vector<GradeStyle> grades = [] {
        std::vector<GradeStyle> out;
        std::string path = RecipesFolder() + "/card_grades.json";
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot read " + path);
        nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& j : doc)
            out.push_back(ReadGrade(j));
        // MakeGrade indexes the list by grade without a check of its own, so the count is enforced
        // here.
        if (out.size() != 22) throw std::runtime_error(path + ": expected 22 grades");
        return out;
    }();
    return grades;
}

GradeArt MakeGrade(int grade) {
    // grade runs from 1 to 22. The first call loads the recipes and can throw for that reason.
    const GradeStyle& st = Grades()[grade - 1];
    GradeArt g;
    g.background = Background(st, grade);
    for (int n = 0; n < 13; ++n)
        g.numbers.push_back(NumberImage(st.font, kNumberText[n], kNumW, kNumH));
    for (int s = 1; s <= 4; ++s) {
        g.mainSuits.push_back(SuitImage(st, s, kMainSuit));
        g.smallSuits.push_back(SuitImage(st, s, kSmallSuit));
    }
    // Grades without courts leave both lists empty, which ComposeCard takes as the sign to show
    // the large suit instead.
    if (st.court)
        for (int n = 11; n <= 13; ++n) {
            g.redCourts.push_back(Court(st, n, true));
            g.blackCourts.push_back(Court(st, n, false));
        }
    // The large numbers do not depend on the grade, so they are made once and shared by later
    // calls.
    static const std::vector<Image> large = MakeLargeNumbers();
    // Comes last because the preview is composed from the pieces made above.
    g.preview = Preview(g, large);
    return g;
}

std::vector<Image> MakeLargeNumbers() {
    std::vector<Image> out;
    for (int n = 0; n < 13; ++n)
        out.push_back(
            NumberImage("DejaVuSansCondensed-Bold.ttf", kNumberText[n], kLargeNumW, kLargeNumH, 0.98f));
    return out;
}

// suit must be 1 to 4 and number 1 to 13, as both are used as indexes without a check.
Image ComposeCard(const GradeArt& g, const std::vector<Image>& large, int suit, int number, bool largePrint) {
    // The layout the card object uses, in pixels of the face: number top left, small suit top
    // right, the large suit or the court picture in the lower middle.
    Image card(kCardW, kCardH);
    card.Draw(g.background, 0, 0);
    bool red = suit == 2 || suit == 4;
    // The number images are white, so the tint alone sets their colour. Suits and courts carry
    // their own colours and are drawn without one.
    Col tint = red ? Col{1, 0, 0, 1} : Col{0, 0, 0, 1};
    if (largePrint)
        card.Draw(large[number - 1], 10, 10, 1.2f, tint); // as the table shows the large print
    else
        card.Draw(g.numbers[number - 1], 10, 10, 1.f, tint);
    // The small suit starts at x = 168 - 44 - 14 = 110. Even the large print, 76 px times 1.2 from
    // x = 10, ends at about 101 and does not touch it.
    card.Draw(g.smallSuits[suit - 1], kCardW - kSmallSuit - 14, 16);
    // Testing the red list is enough because MakeGrade fills both lists together. Number 11 maps
    // to index 0, the jack.
    if (number >= 11 && !g.redCourts.empty()) {
        const Image& court = red ? g.redCourts[number - 11] : g.blackCourts[number - 11];
        card.Draw(court, (kCardW - kCourtW) / 2.f, kCardH - kCourtH - 10);
    } else {
        card.Draw(g.mainSuits[suit - 1], (kCardW - kMainSuit) / 2.f, kCardH - kMainSuit - 26);
    }
    return card;
}

Image MakeCardBack() {
    Image img(kCardW, kCardH);
    Sdf card = RoundRect(0.5f, 0.5f, kCardW - 1.f, kCardH - 1.f, 12);
    img.Fill(card, Solid(Col::Hex(0xFFFFFF)));
    Sdf inner = RoundRect(8, 8, kCardW - 16, kCardH - 16, 7);
    img.Fill(inner, Vertical(Col::Hex(0x2F5FB8), Col::Hex(0x1A3A80), 8, kCardH - 8));
    // Ring turns the filled diamonds of the pattern into thin outlines, and the cut keeps them 3
    // px inside the blue panel.
    Sdf lattice = Intersect(Ring(PatternShape(4, 16, 0, 0), 1.4f), Offset(inner, -3));
    img.Fill(lattice, Solid(Col::Hex(0x8FB4F0)), 0.55f);
    img.Fill(Ring(Offset(inner, -5), 1.4f), Solid(Col::Hex(0xCFE0FF)), 0.9f);
    // Centre emblem: a rosette with a star.
    float cx = kCardW / 2.f, cy = kCardH / 2.f;
    img.Fill(Circle(cx, cy, 30), Vertical(Col::Hex(0x3A70D0), Col::Hex(0x1C3E88), cy - 30, cy + 30));
    img.Fill(Ring(Circle(cx, cy, 30), 2.5f), Solid(Col::Hex(0xE8F0FF)));
    img.Fill(Ring(Circle(cx, cy, 24), 1.2f), Solid(Col::Hex(0xCFE0FF)), 0.8f);
    // The star's outer radius of 18 keeps it inside the thin ring at 24.
    img.Fill(Star(cx, cy, 18, 8, 8, 0), Vertical(Col::Hex(0xFFFFFF), Col::Hex(0xD6E4FF), cy - 18, cy + 18));
    img.Fill(Ring(card, 1.2f), Solid(Col::Hex(0x9AA6BA)));
    return img;
}

Image MakeTableBackground(int w, int h) {
    Image img(w, h);
    // A constant negative distance counts as inside everywhere, so the whole rectangle is filled,
    // corners included.
    img.Fill([](float, float) { return -1.f; },
             Radial(Col::Hex(0x2E8A5A), Col::Hex(0x175234), w / 2.f, h * 0.45f, h * 0.75f));
    Sdf pat = PatternShape(4, 40, 0, 0);
    img.Fill(Ring(pat, 1.0f), Solid(Col::Hex(0xFFFFFF)), 0.035f);
    // Vignette toward the edges.
    img.Shade([=](float x, float y) {
        // Offsets are relative to the image size, so the shading looks alike at any w and h. The
        // middle is untouched until the squared sum passes 0.2; the middle of an edge gets a
        // factor of about 0.89, and a corner (0.51 + 0.51 - 0.2 = 0.82) about 0.71.
        float dx = (x - w / 2.f) / (w * 0.7f), dy = (y - h / 2.f) / (h * 0.7f);
        return 1.f - std::clamp(dx * dx + dy * dy - 0.2f, 0.f, 1.f) * 0.35f;
    });
    return img;
}

} // namespace art
