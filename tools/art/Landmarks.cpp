// The sixteen landmarks of the journey's cities, drawn as plain shapes of our own: a domed chapel,
// a pagoda, a windmill, a domed mosque with minarets, a basilica of spires, mountains behind a
// suspension bridge, a lattice tower, a clock tower, a skyline of towers, a broadcast tower, an
// amphitheatre, pyramids, a hall of shell roofs, a sugar-loaf rock, a cathedral of onion domes
// and a gate tower. Each is designed on a grid 100 units high (y up from the ground, x from its
// middle) and scaled to the height it is drawn at.
#include "City.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Paints one landmark, chosen by name, straight onto the caller's image. DrawLandmark looks the
// name up in kKinds and calls the function beside it with a Pen, which turns design units into
// pixels and holds the shared shapes and paints. Each function works from back to front, so the
// order of its calls decides what hides what. It returns the half width that Skyline keeps free of
// near houses, which may be less than the drawing's full width. Material and trim come from the
// city's look, while fixed details have colours of their own.
constexpr float kPi = 3.14159265f;

// Drawing in design units: x right from the middle, y up from the ground, 100 units to the
// landmark's height.
struct Pen {
    // The pen borrows the image and the look and lives for a single DrawLandmark call. u is the
    // number of pixels per design unit: 2.4 for a height of 240.
    Image& img;
    const CityLook& c;
    float cx, base, u;

    // The sign of y flips here: with base 400 and u 2.4, a point 50 units up lands at 400 - 120 =
    // 280.
    Vec P(float x, float y) const { return {cx + x * u, base - y * u}; }
    float X(float x) const { return cx + x * u; }
    float Y(float y) const { return base - y * u; }

    // Shapes, in image units.
    Sdf Box(float x0, float y0, float x1, float y1, float r = 0) const {
        // The corner passed on is the upper left one, which is y1 because design heights grow
        // upwards. So x0 must be below x1 and y0 below y1.
        return RoundRect(X(x0), Y(y1), (x1 - x0) * u, (y1 - y0) * u, r * u);
    }
    Sdf Disc(float x, float y, float r) const { return Circle(X(x), Y(y), r * u); }
    Sdf Oval(float x, float y, float rx, float ry) const { return Ellipse(X(x), Y(y), rx * u, ry * u); }
    Sdf Line(float x0, float y0, float x1, float y1, float r) const {
        return Capsule(P(x0, y0), P(x1, y1), r * u);
    }
    Sdf Poly(std::vector<Vec> pts) const {
        // The points arrive as a copy, so converting them in place leaves the caller's design
        // coordinates alone.
        for (Vec& p : pts)
            p = P(p.x, p.y);
        return Polygon(std::move(pts));
    }
    // Above (or below) the line y of the design.
    Sdf Above(float y) const {
        // A negative distance means inside, and image y is smaller higher up. The line's position
        // is copied into the function, so the shape does not depend on the pen.
        float yy = Y(y);
        return [yy](float, float py) { return py - yy; };
    }
    Sdf Below(float y) const {
        float yy = Y(y);
        return [yy](float, float py) { return yy - py; };
    }

    // Paints.
    Paint V(Col top, Col bottom, float yTop, float yBottom) const {
        return Vertical(top, bottom, Y(yTop), Y(yBottom));
    }
    // Lit left of x, in shade right of it.
    Paint Lit(Col col, float x, float shade = 0.8f) const {
        // The change from light to shade is a hard edge, not a gradient. Split and both colours
        // are captured by value, so the paint can outlive this call.
        float split = X(x);
        Col dark = col.Scaled(shade);
        return [=](float px, float) { return px < split ? col : dark; };
    }

    // Fills within a design box.
    void Fill(const Sdf& s, const Paint& p, float x0, float y0, float x1, float y1, float opacity = 1) const {
        // y1 gives the upper edge and y0 the lower one. The two extra pixels are not scaled and
        // leave room for a soft edge. Callers must pass a box that holds the whole shape; a larger
        // one does no harm.
        img.Fill(s, p, X(x0) - 2, Y(y1) - 2, X(x1) + 2, Y(y0) + 2, opacity);
    }
    void Rect(float x0, float y0, float x1, float y1, const Paint& p, float r = 0) const {
        Fill(Box(x0, y0, x1, y1, r), p, x0, y0, x1, y1);
    }
    void Shape(const std::vector<Vec>& pts, const Paint& p) const {
        // The limits start inside out, so the first point sets all four of them.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec& v : pts) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        Fill(Poly(pts), p, x0, y0, x1, y1);
    }

    // A row of windows (lit at night) in a band of the design.
    void Windows(float x0, float x1, float y0, float y1, float w, float h, float gap, Col day) const {
        Col col = c.night ? Col::Hex(0xFFE07A) : day;
        // n windows need n * w + (n - 1) * gap. For a band of 28 with windows of 3 and gaps of 5
        // that gives 33 / 8, so 4. They take up 27 and are centred, with half a unit left at each
        // end. A band that is too narrow still gets one window.
        int n = std::max(1, int((x1 - x0 + gap) / (w + gap)));
        float start = (x0 + x1) / 2 - (n * w + (n - 1) * gap) / 2;
        // Rows repeat every 2.2 window heights. The 0.01 lets a row that fits exactly survive
        // rounding, as with a height of 4 between 45 and 49.
        for (float y = y0; y + h <= y1 + 0.01f; y += h * 2.2f)
            for (int i = 0; i < n; ++i)
                Rect(start + i * (w + gap), y, start + i * (w + gap) + w, y + h, Solid(col), 0.2f);
    }
    // An arched opening: a rectangle with a round top.
    void Arch(float x0, float x1, float y0, float y1, const Paint& p) const {
        // The round top is as wide as the opening: from -4 to 8 the radius is 6, so with y1 = 20
        // the straight part ends at 14. The opening must be at least one radius high.
        float r = (x1 - x0) / 2;
        Fill(Union(Box(x0, y0, x1, y1 - r), Disc((x0 + x1) / 2, y1 - r, r)), p, x0, y0, x1, y1);
    }

    // The country's flag on a short pole standing at (x, y).
    void Flag(float x, float y, float size = 14) const {
        Fill(Line(x, y, x, y + size * 1.3f, 0.45f), Solid(Col::Hex(0x5A5A60)), x - 1, y, x + 1,
             y + size * 1.35f);
        Fill(Disc(x, y + size * 1.3f + 0.4f, 0.9f), Solid(Col::Hex(0xE8C060)), x - 1, y + size * 1.2f, x + 1,
             y + size * 1.45f);
        // Without a flag the pole and its ball remain.
        if (!c.flag) return;
        // The namespace is needed because this method has the same name and hides the function.
        Image flag = art::Flag(*c.flag);
        // size is the flag's width in design units: 14 at u = 2.4 is 33.6 pixels, about half of
        // the flag image's 66.
        float w = size * u, scale = w / flag.W();
        // The flag's upper left corner hangs at the top of the pole, so the cloth always extends
        // to the right. A landmark's half width may have to allow for that.
        Vec at = P(x + 0.4f, y + size * 1.3f);
        img.Draw(flag, at.x, at.y, scale);
    }
};

Col Hex(unsigned rgb) {
    return Col::Hex(rgb);
}

// Santorini: a white chapel with a blue dome, and its bell gable.
LandmarkPlace Chapel(const Pen& p) {
    // The bell gable is painted before the nave, which covers the strip from -28 to -26 where the
    // two meet.
    const Col white = p.c.body, blue = p.c.trim, shade = white.Scaled(0.86f);
    // The bell gable, with two arched openings and their bells.
    p.Fill(Union(p.Box(-54, 0, -26, 60), p.Disc(-40, 60, 14)), p.Lit(white, -32), -54, 0, -26, 74);
    p.Arch(-50, -43, 38, 54, Solid(blue.Scaled(0.6f)));
    p.Arch(-37, -30, 38, 54, Solid(blue.Scaled(0.6f)));
    p.Fill(p.Disc(-46.5f, 42, 2.2f), Solid(Hex(0xE0B040)), -49, 39, -44, 45);
    p.Fill(p.Disc(-33.5f, 42, 2.2f), Solid(Hex(0xE0B040)), -36, 39, -31, 45);
    p.Rect(-41.2f, 74, -38.8f, 86, Solid(blue));
    p.Rect(-44.5f, 80, -35.5f, 82.4f, Solid(blue));
    // The nave, its drum and dome, a lantern and a cross.
    p.Rect(-28, 0, 32, 40, p.Lit(white, 14));
    p.Rect(-30, 38, 34, 42, Solid(shade));
    p.Arch(-4, 8, 0, 20, Solid(blue));
    p.Arch(-20, -13, 22, 32, Solid(blue));
    p.Arch(19, 26, 22, 32, Solid(blue.Scaled(0.85f)));
    p.Rect(-16, 42, 20, 52, p.Lit(white, 10));
    p.Windows(-12, 16, 45, 49, 3, 4, 5, blue);
    // A full disc centred on the drum's top and cut at 52 leaves a half dome up to 72. The lantern
    // comes later, from 70, and so sits in the dome without a gap.
    p.Fill(Intersect(p.Disc(2, 52, 20), p.Above(52)), p.V(blue.Scaled(1.25f), blue.Scaled(0.8f), 72, 52), -18,
           52, 22, 72);
    p.Fill(Intersect(p.Oval(-5, 62, 5, 7), p.Above(55)), Solid({1, 1, 1, 0.28f}), -10, 55, 0, 69);
    p.Rect(-2, 70, 6, 78, Solid(white));
    p.Fill(Intersect(p.Disc(2, 78, 5), p.Above(78)), Solid(blue), -3, 78, 7, 83);
    p.Rect(0.9f, 82, 3.1f, 94, Solid(white));
    p.Rect(-1.8f, 88, 5.8f, 90.2f, Solid(white));
    p.Flag(32, 42);
    // The gable's left wall at -54 is the widest part; 58 leaves a small margin beyond it.
    return {58};
}

// Kyoto: a five-storey pagoda with upturned eaves and a ringed finial.
LandmarkPlace Pagoda(const Pen& p) {
    const Col wall = p.c.body, roof = p.c.trim, plaster = Hex(0xF4EEE0);
    p.Rect(-34, 0, 34, 5, Solid(Hex(0x9A968C)));
    p.Rect(-30, 5, 30, 7, Solid(Hex(0xB8B4AA)));
    for (int t = 0; t < 5; ++t) {
        // Every storey is 14.5 higher and 5 narrower than the one below. The walls shrink from 40
        // to 20, and the eaves' half width from 33 to 18.2.
        float y0 = 7 + t * 14.5f, ww = 40 - t * 5.f, ew = ww / 2 + 13 - t * 1.2f;
        p.Rect(-ww / 2, y0, ww / 2, y0 + 9.5f, p.Lit(wall, ww * 0.18f));
        p.Rect(-ww / 2 + 2, y0 + 6, ww / 2 - 2, y0 + 8.5f, Solid(plaster));
        p.Windows(-ww / 2 + 4, ww / 2 - 4, y0 + 1.5f, y0 + 5, 2.2f, 3.5f, 3.2f, Hex(0x3A2018));
        // The outer tips lie 4 units above the eave line, which gives the upturned corners. The
        // roof ends at y0 + 16, higher than the next storey's floor at y0 + 14.5, so storeys must
        // be drawn from the bottom up for each wall to cover the ridge below it.
        p.Shape({{-ew - 2.5f, y0 + 14},
                 {-ew + 4, y0 + 10},
                 {ew - 4, y0 + 10},
                 {ew + 2.5f, y0 + 14},
                 {ww * 0.28f, y0 + 16},
                 {-ww * 0.28f, y0 + 16}},
                p.V(roof.Scaled(1.2f), roof, y0 + 16, y0 + 10));
        // A thin dark strip under the eave reads as its shadowed underside.
        p.Shape({{-ew + 4, y0 + 10}, {ew - 4, y0 + 10}, {ew - 6, y0 + 8.8f}, {-ew + 6, y0 + 8.8f}},
                Solid(roof.Scaled(0.6f)));
    }
    // The top roof ends at 81, so a finial starting at 79 is rooted in it.
    p.Rect(-0.9f, 79, 0.9f, 104, Solid(Hex(0xC8A040)));
    for (int k = 0; k < 6; ++k)
        p.Fill(p.Oval(0, 83 + k * 3.2f, 2.6f - k * 0.25f, 0.9f), Solid(Hex(0xD8B050)), -3, 81, 3, 102);
    p.Fill(p.Disc(0, 105, 1.8f), Solid(Hex(0xE8C060)), -2, 103, 2, 107);
    p.Flag(30, 5, 12);
    // The lowest eaves reach 35.5, but the flag at 30 extends to about 42.4, and 44 leaves room
    // for both.
    return {44};
}

// Amsterdam: a tower windmill with a gallery, a cap and four latticed sails.
LandmarkPlace Windmill(const Pen& p) {
    const Col body = p.c.body, trim = p.c.trim, sail = Hex(0xF4EEE0), frame = Hex(0x4A3224);
    p.Shape({{-17, 0}, {17, 0}, {10.5f, 58}, {-10.5f, 58}}, p.Lit(body, 3));
    p.Rect(-24, 22, 24, 25, Solid(frame));
    // Eleven posts, 4.4 apart from -22 to 22, join the gallery's floor to its rail.
    for (int k = -5; k <= 5; ++k)
        p.Rect(k * 4.4f - 0.5f, 25, k * 4.4f + 0.5f, 29, Solid(frame));
    p.Rect(-24, 28.5f, 24, 29.5f, Solid(frame));
    p.Arch(-4, 4, 0, 12, Solid(trim));
    p.Arch(-2.5f, 2.5f, 38, 46, Solid(Hex(0xF4EEE0)));
    p.Fill(Intersect(p.Oval(0, 57, 13, 11), p.Above(57)), p.V(body.Scaled(1.25f), body.Scaled(0.7f), 68, 57),
           -13, 57, 13, 68);
    // The sails turn about the hub, each a lattice on one side of its stock.
    const float hx = 2, hy = 60;
    for (int k = 0; k < 4; ++k) {
        // The sails stand a quarter turn apart, all tilted by 0.12 radians so that they do not
        // form an upright cross.
        float a = 0.12f + k * kPi / 2;
        // (nx, ny) is the sail's direction turned by 90 degrees. It turns with k, so every blade
        // hangs on the same side of its stock.
        float dx = std::cos(a), dy = std::sin(a), nx = -dy, ny = dx;
        // Converts a distance along the stock and one across it into design coordinates. For the
        // first sail, 48 along and 0 across gives about (49.7, 65.7).
        auto at = [&](float along, float side) {
            return Vec{hx + dx * along + nx * side, hy + dy * along + ny * side};
        };
        p.Fill(p.Line(hx, hy, at(48, 0).x, at(48, 0).y, 1.1f), Solid(frame), -50, 10, 54, 110);
        std::vector<Vec> blade = {at(8, 1), at(47, 1), at(47, 10), at(8, 10)};
        p.Fill(p.Poly(blade), Solid(sail.WithAlpha(0.9f)), -50, 10, 54, 110);
        // Ring takes its thickness in pixels, unlike the pen's shapes, hence the factor u.
        p.Fill(Ring(p.Poly(blade), 1.1f * p.u), Solid(frame), -50, 10, 54, 110);
        // Seven bars, 5 units apart from 13 to 43, divide the blade, which runs from 8 to 47.
        for (int r = 1; r < 8; ++r) {
            Vec a0 = at(8 + r * 5, 1), a1 = at(8 + r * 5, 10);
            p.Fill(p.Line(a0.x, a0.y, a1.x, a1.y, 0.45f), Solid(frame), -50, 10, 54, 110);
        }
        Vec m0 = at(8, 5.5f), m1 = at(47, 5.5f);
        p.Fill(p.Line(m0.x, m0.y, m1.x, m1.y, 0.4f), Solid(frame), -50, 10, 54, 110);
    }
    // The hub comes after the loop, to cover the place where the four stocks meet.
    p.Fill(p.Disc(hx, hy, 2.6f), Solid(trim), hx - 3, hy - 3, hx + 3, hy + 3);
    p.Flag(-22, 29, 11);
    // This covers the tower and its gallery. The sails sweep out to about 50, but the sideways
    // ones are high up, so houses may stand below them.
    return {28};
}

// Istanbul: a mosque of a great dome on half domes, with four slender minarets.
LandmarkPlace Mosque(const Pen& p) {
    const Col stone = p.c.body, lead = p.c.trim;
    // Both minaret heights share these proportions: the cone takes the top 14 units, and the
    // balconies sit at 52% and 72%, which is 47.8 and 66.2 for a height of 92.
    auto minaret = [&](float x, float top) {
        p.Rect(x - 2.4f, 0, x + 2.4f, top - 14, p.Lit(stone, x + 0.6f, 0.82f));
        for (float b : {top * 0.52f, top * 0.72f}) {
            p.Rect(x - 4, b, x + 4, b + 2, Solid(stone.Scaled(0.8f)));
            p.Rect(x - 3.2f, b + 2, x + 3.2f, b + 3, Solid(stone.Scaled(0.7f)));
        }
        p.Shape({{x - 3, top - 14}, {x, top}, {x + 3, top - 14}}, p.Lit(lead, x, 0.75f));
    };
    // The tall outer pair is painted before the hall, and the shorter pair after the domes, so
    // that the latter stands in front.
    minaret(-54, 92);
    minaret(54, 92);
    p.Rect(-44, 0, 44, 22, p.Lit(stone, 22));
    p.Windows(-40, 40, 6, 15, 2.6f, 5, 3.6f, Hex(0x5A4A3A));
    for (float x : {-30.f, 30.f})
        p.Fill(Intersect(p.Disc(x, 22, 12), p.Above(22)), p.V(lead.Scaled(1.2f), lead, 34, 22), x - 12, 22,
               x + 12, 34);
    p.Rect(-22, 22, 22, 32, p.Lit(stone, 10));
    p.Windows(-19, 19, 24.5f, 29, 2, 4, 3, Hex(0x5A4A3A));
    // An oval 22 high, cut at its middle, ends at 53.5. The rod of the crescent starts at 53 and
    // so touches the dome.
    p.Fill(Intersect(p.Oval(0, 31.5f, 25, 22), p.Above(31.5f)),
           p.V(lead.Scaled(1.3f), lead.Scaled(0.85f), 54, 31), -25, 31, 25, 54);
    p.Fill(Intersect(p.Oval(-8, 42, 6, 8), p.Above(34)), Solid({1, 1, 1, 0.22f}), -14, 34, -2, 50);
    p.Rect(-0.6f, 53, 0.6f, 60, Solid(Hex(0xE0B850)));
    // A smaller disc, moved right and slightly up, is cut out of the larger one and leaves the
    // crescent.
    p.Fill(Subtract(p.Disc(0, 63, 3.2f), p.Disc(1.3f, 63.6f, 2.6f)), Solid(Hex(0xE0B850)), -4, 59, 4, 67);
    minaret(-40, 76);
    minaret(40, 76);
    p.Flag(-36, 30, 9);
    // The balconies of the outer minarets end exactly at 54 + 4 = 58.
    return {58};
}

// Barcelona: a basilica front with four tall, pierced spires.
LandmarkPlace Basilica(const Pen& p) {
    const Col stone = p.c.body, trim = p.c.trim;
    p.Rect(-32, 0, 32, 36, p.Lit(stone, 16));
    p.Shape({{-32, 36}, {0, 52}, {32, 36}}, p.Lit(stone.Scaled(0.95f), 0));
    p.Fill(p.Disc(0, 40, 5), Solid(stone.Scaled(0.55f)), -5, 35, 5, 45);
    p.Fill(Ring(p.Disc(0, 40, 5), 0.9f * p.u), Solid(trim), -6, 34, 6, 46);
    for (float x : {-18.f, 0.f, 18.f}) {
        // The middle porch is wider than its neighbours: 14 units against 10.
        float w = x == 0 ? 7 : 5;
        p.Fill(Union(p.Box(x - w, 0, x + w, 16), p.Poly({{x - w, 16}, {x, 26}, {x + w, 16}})),
               Solid(stone.Scaled(0.5f)), x - w, 0, x + w, 26);
    }
    struct S {
        float x, top, w;
    } spires[4] = {{-23, 80, 8}, {-8, 100, 9}, {8, 100, 9}, {23, 80, 8}};
    for (const S& s : spires) {
        float hw = s.w / 2;
        // The sides taper to 0.55 of the foot's width at 8 units below the top, where an oval 8
        // high closes the spire exactly at its top. The foot at 30 lies over the front wall, which
        // rises to 36, so no gap opens.
        Sdf body = Union(p.Poly({{s.x - hw, 30},
                                 {s.x - hw * 0.55f, s.top - 8},
                                 {s.x + hw * 0.55f, s.top - 8},
                                 {s.x + hw, 30}}),
                         p.Oval(s.x, s.top - 8, hw * 0.55f, 8));
        p.Fill(body, p.Lit(stone, s.x + hw * 0.2f, 0.78f), s.x - hw, 30, s.x + hw, s.top);
        // Openings repeat every 5.5 units and stop 10 below the top, before the rounded tip
        // begins.
        for (float y = 36; y < s.top - 10; y += 5.5f)
            p.Fill(p.Oval(s.x, y, 0.8f, 1.5f), Solid(stone.Scaled(0.45f)), s.x - 1, y - 2, s.x + 1, y + 2);
        p.Fill(p.Disc(s.x, s.top + 1.5f, 2), Solid(trim), s.x - 2.5f, s.top - 1, s.x + 2.5f, s.top + 4);
    }
    p.Rect(-0.6f, 103, 0.6f, 110, Solid(trim));
    p.Flag(36, 36, 11);
    return {40};
}

// Vancouver: snowy mountains, glass towers and a suspension bridge.
LandmarkPlace Harbour(const Pen& p) {
    const Col rock = p.c.body, bridge = p.c.trim, glass = Hex(0x7AB0C4);
    // The range extends far past the returned half width on purpose: it is a backdrop, and near
    // houses may cover its feet.
    std::vector<Vec> range = {{-130, 0}, {-64, 92}, {-40, 70}, {8, 118}, {48, 80}, {80, 98}, {136, 0}};
    p.Shape(range, p.V(rock.Scaled(1.15f), rock.Scaled(0.7f), 118, 0));
    // Each snow cap shares its highest point with a peak of the range, so moving a peak means
    // moving its cap as well.
    p.Shape({{-64, 92}, {-74, 78}, {-66, 80}, {-60, 74}, {-52, 80}}, Solid(Hex(0xF6F8FC)));
    p.Shape({{8, 118}, {-8, 96}, {0, 99}, {6, 92}, {14, 98}, {24, 96}}, Solid(Hex(0xF6F8FC)));
    p.Shape({{80, 98}, {70, 86}, {78, 88}, {86, 84}, {90, 90}}, Solid(Hex(0xF6F8FC)));
    struct T {
        float x0, x1, h;
    } towers[5] = {{-44, -32, 44}, {-30, -18, 60}, {-16, -6, 38}, {22, 34, 54}, {36, 46, 36}};
    for (const T& t : towers) {
        p.Rect(t.x0, 0, t.x1, t.h, p.Lit(glass, (t.x0 + t.x1) / 2 + 2, 0.78f));
        for (float y = 3; y < t.h - 2; y += 3.2f)
            p.Rect(t.x0 + 1, y, t.x1 - 1, y + 0.8f, Solid(p.c.night ? Hex(0xFFE07A) : glass.Scaled(1.2f)));
    }
    // The bridge: two towers, the main cable hanging between them and the deck with its hangers.
    const float ta = -58, tb = 42, top = 50, deck = 14;
    // Gives the cable's height at x. Between the towers it is a parabola: t runs from -1 to 1, so
    // the cable hangs at 50 on both towers and at 18 midway, 4 above the deck. Outside them it
    // falls in a straight line, reaching 20 after 30 units.
    auto cable = [&](float x) {
        if (x < ta) return top - (ta - x) / 30 * (top - deck - 6);
        if (x > tb) return top - (x - tb) / 30 * (top - deck - 6);
        float t = (x - (ta + tb) / 2) / ((tb - ta) / 2);
        return deck + 4 + (top - deck - 4) * t * t;
    };
    // The curve is drawn as short straight pieces of 1.5 units whose round ends hide the joints.
    for (float x = ta - 30; x < tb + 30; x += 1.5f)
        p.Fill(p.Line(x, cable(x), x + 1.5f, cable(x + 1.5f), 0.55f), Solid(bridge), x - 1, deck, x + 3,
               top + 1);
    // Hangers within 2 units of a tower are left out, as they would run into its legs.
    for (float x = ta - 26; x < tb + 28; x += 5)
        if (std::fabs(x - ta) > 2 && std::fabs(x - tb) > 2)
            p.Rect(x - 0.25f, deck, x + 0.25f, cable(x), Solid(bridge.Scaled(0.85f)));
    p.Rect(-94, deck - 3, 78, deck, Solid(bridge.Scaled(0.7f)));
    // The towers follow the deck and cable, so both seem to pass behind the legs.
    for (float x : {ta, tb}) {
        p.Rect(x - 2.6f, 0, x - 1, top + 2, Solid(bridge));
        p.Rect(x + 1, 0, x + 2.6f, top + 2, Solid(bridge.Scaled(0.85f)));
        for (float y : {deck + 8, top - 6})
            p.Rect(x - 2.6f, y, x + 2.6f, y + 1.6f, Solid(bridge));
    }
    p.Flag(-31, 60, 11);
    return {64};
}

// Paris: a lattice tower on four arched legs with three platforms.
LandmarkPlace LatticeTower(const Pen& p) {
    const Col iron = p.c.body;
    Sdf outline = p.Poly({{-34, 0},
                          {-16, 28},
                          {-8.5f, 56},
                          {-3.4f, 92},
                          {-1.2f, 104},
                          {1.2f, 104},
                          {3.4f, 92},
                          {8.5f, 56},
                          {16, 28},
                          {34, 0}});
    // The large oval at ground level opens the arch between the legs; the small one at 28 opens
    // the gap above it. All later fills use this shape, so they stay out of both openings.
    Sdf tower = Subtract(Subtract(outline, p.Oval(0, 0, 21, 19)), p.Oval(0, 28, 6, 9));
    // Airy: the lattice drawn over a faint fill.
    p.Fill(tower, Solid(iron), -34, 0, 34, 104, 0.45f);
    // Spacing and half thickness are in pixels because the lattice below works on image
    // coordinates. At u = 2.4 they are 10.08 and 1.32.
    const float s = 4.2f * p.u, w = 0.55f * p.u;
    Sdf lattice = [=](float x, float y) {
        // a and b are largest, at s / 2, where x + y or x - y is a multiple of s; these are the
        // two sets of diagonal bars.
        float a = std::fabs(std::fmod(std::fabs(x + y), s) - s / 2),
              b = std::fabs(std::fmod(std::fabs(x - y), s) - s / 2);
        // What is missing to s / 2 is the distance to the nearest bar, measured along x.
        // Multiplying by 0.7071 makes it the distance at right angles, and taking off w makes the
        // bar itself negative, so inside.
        return (s / 2 - std::max(a, b)) * 0.7071f - w;
    };
    p.Fill(Intersect(tower, lattice), Solid(iron), -34, 0, 34, 104);
    // The outline follows the lattice, to cover the cut ends of the bars.
    p.Fill(Ring(tower, 1.3f * p.u), Solid(iron.Scaled(0.85f)), -34, 0, 34, 104);
    p.Rect(-20, 26.5f, 20, 30.5f, p.Lit(iron, 6, 0.8f));
    p.Rect(-11, 54.5f, 11, 57.5f, p.Lit(iron, 4, 0.8f));
    p.Rect(-4.6f, 90.5f, 4.6f, 92.5f, Solid(iron));
    p.Rect(-0.5f, 104, 0.5f, 114, Solid(iron));
    p.Flag(0, 114, 10);
    return {38};
}

// London: a clock tower with its spire, over a long gothic hall.
LandmarkPlace ClockTower(const Pen& p) {
    const Col stone = p.c.body, slate = p.c.trim;
    // One pass draws each wing, left and then right. The shaft comes later and covers their inner
    // ends from 9 down to 10 units from the middle only by closeness, so keep the two widths in
    // step.
    for (float s : {-1.f, 1.f}) {
        float x0 = s < 0 ? -46 : 10, x1 = s < 0 ? -10 : 46;
        p.Rect(x0, 0, x1, 22, p.Lit(stone, x1 - 8, 0.82f));
        for (float x = x0 + 2; x < x1 - 1; x += 3.2f)
            p.Rect(x, 2, x + 0.7f, 20, Solid(stone.Scaled(0.78f)));
        for (float x = x0 + 1; x <= x1; x += 5)
            p.Shape({{x - 1.2f, 22}, {x, 27}, {x + 1.2f, 22}}, Solid(stone.Scaled(0.9f)));
    }
    p.Rect(-9, 0, 9, 62, p.Lit(stone, 4));
    for (float x = -7; x < 8; x += 3)
        p.Rect(x, 4, x + 0.6f, 60, Solid(stone.Scaled(0.75f)));
    // The clock stage is 2 units wider than the shaft on each side, so it stands out as a ledge.
    p.Rect(-11, 62, 11, 81, p.Lit(stone.Scaled(1.08f), 5));
    p.Fill(p.Disc(0, 71.5f, 8.2f), Solid(Hex(0xFFFBEA)), -9, 63, 9, 80);
    // The rim is centred on the face's own edge, so changing the face's radius means changing it
    // here too.
    p.Fill(Ring(p.Disc(0, 71.5f, 8.2f), 1.3f * p.u), Solid(slate), -10, 62, 10, 81);
    p.Fill(p.Line(0, 71.5f, 0, 77, 0.6f), Solid(slate), -1, 70, 1, 78);
    p.Fill(p.Line(0, 71.5f, 4.2f, 70, 0.6f), Solid(slate), -1, 69, 5, 73);
    p.Rect(-9, 81, 9, 89, Solid(stone.Scaled(0.92f)));
    for (float x : {-6.f, -1.5f, 3.f})
        p.Arch(x, x + 3, 82, 88, Solid(slate.Scaled(0.8f)));
    // The spire's foot at 10.5 overhangs the belfry's 9, forming the eave on which the corner
    // pinnacles stand.
    p.Shape({{-10.5f, 89}, {0, 114}, {10.5f, 89}}, p.Lit(slate, 0, 0.75f));
    for (float x : {-10.f, 10.f})
        p.Shape({{x - 1.6f, 89}, {x, 97}, {x + 1.6f, 89}}, Solid(Hex(0xD8B050)));
    p.Rect(-0.5f, 114, 0.5f, 118, Solid(Hex(0xD8B050)));
    p.Flag(40, 22, 11);
    // The halls end at 46, and the flag at 40 flies above them.
    return {50};
}

// New York: a skyline of towers around a stepped one with a needle.
LandmarkPlace Towers(const Pen& p) {
    const Col body = p.c.body, trim = p.c.trim;
    // A generator separate from Skyline's, so the windows lit here never change the houses. It is
    // used by night only, as by day every window is drawn.
    Rng rng{p.c.seed * 7919u + 3};
    struct T {
        float x0, x1, h;
        float shade;
    } towers[6] = {{-50, -38, 40, 0.8f}, {-36, -18, 62, 0.95f}, {16, 30, 70, 0.9f},
                   {32, 46, 50, 0.82f},  {48, 60, 34, 0.75f},   {-16, -12, 30, 0.7f}};
    auto windows = [&](float x0, float x1, float y0, float y1) {
        // The limits keep each window at least 0.4 units inside the top and right edges, so the
        // walls need no clipping.
        for (float y = y0; y < y1 - 2; y += 3.4f)
            for (float x = x0 + 1.2f; x < x1 - 1.6f; x += 2.6f)
                if (!p.c.night || rng.Next() > 0.45f)
                    p.Rect(x, y, x + 1.2f, y + 1.6f, Solid(p.c.night ? Hex(0xFFE07A) : body.Scaled(1.5f)));
    };
    for (const T& t : towers) {
        Col col = body.Scaled(t.shade);
        p.Rect(t.x0, 0, t.x1, t.h, p.Lit(col, t.x1 - (t.x1 - t.x0) * 0.3f, 0.8f));
        windows(t.x0, t.x1, 3, t.h);
    }
    p.Shape({{16, 70}, {23, 78}, {30, 70}}, Solid(body.Scaled(0.8f)));
    // The stepped tower, its crown and needle.
    struct Step {
        // w is half the width here. Each step starts at the height where the one below ends: 70,
        // 82 and 92.
        float w, y0, y1;
    } steps[4] = {{11, 0, 70}, {8, 70, 82}, {5.5f, 82, 92}, {3.5f, 92, 99}};
    for (const Step& s : steps) {
        p.Rect(-s.w, s.y0, s.w, s.y1, p.Lit(body.Scaled(1.1f), s.w * 0.35f, 0.78f));
        windows(-s.w, s.w, s.y0 + 3, s.y1);
    }
    // The upper half of an oval as wide as the top step rounds it off at 105; the needle starts at
    // 104, inside it.
    p.Fill(Intersect(p.Oval(0, 99, 3.5f, 6), p.Above(99)), Solid(body.Scaled(1.3f)), -4, 99, 4, 105);
    p.Rect(-0.5f, 104, 0.5f, 118, Solid(body.Scaled(1.4f)));
    p.Fill(p.Disc(0, 118.5f, 0.9f), Solid(trim), -1, 117, 1, 120);
    p.Flag(-27, 62, 11);
    // The outermost tower ends at 60.
    return {62};
}

// Tokyo: a red and white broadcast tower with two decks.
LandmarkPlace BroadcastTower(const Pen& p) {
    const Col red = p.c.trim, white = p.c.body;
    Sdf outline = p.Poly({{-24, 0}, {-4.5f, 68}, {-2.2f, 100}, {0, 112}, {2.2f, 100}, {4.5f, 68}, {24, 0}});
    Sdf tower = Subtract(outline, p.Oval(0, 0, 12, 15));
    const float band = 9 * p.u, base = p.base;
    // Counts bands of 9 units from the ground up: even ones are red, odd ones white. At u = 2.4 a
    // band is 21.6 pixels, so a point 30 pixels up is in band 1 and white.
    Paint bands = [=](float, float y) { return int(std::floor((base - y) / band)) % 2 == 0 ? red : white; };
    p.Fill(tower, bands, -24, 0, 24, 112, 0.75f);
    const float s = 3.6f * p.u, w = 0.5f * p.u;
    // The same diagonal grid as in LatticeTower, only finer: 3.6 units between bars.
    Sdf lattice = [=](float x, float y) {
        float a = std::fabs(std::fmod(std::fabs(x + y), s) - s / 2),
              b = std::fabs(std::fmod(std::fabs(x - y), s) - s / 2);
        return (s / 2 - std::max(a, b)) * 0.7071f - w;
    };
    // At 0.8 opacity the bars let the red and white bands show through.
    p.Fill(Intersect(tower, lattice), Solid(red.Scaled(0.7f)), -24, 0, 24, 112, 0.8f);
    p.Fill(Ring(tower, 1.1f * p.u), Solid(red.Scaled(0.85f)), -24, 0, 24, 112);
    for (auto [w2, y0, y1] : {std::tuple{9.f, 40.f, 47.f}, {4.6f, 72.f, 77.f}}) {
        p.Rect(-w2, y0, w2, y1, p.Lit(white, w2 * 0.3f, 0.82f), 0.6f);
        p.Windows(-w2 + 1, w2 - 1, y0 + 2, y1 - 2, 1.4f, 2, 1.2f, Hex(0x6A88B0));
    }
    if (p.c.night)
        for (float y = 8; y < 100; y += 10) {
            // 0.29 follows the slope of the legs, which narrow from 24 to 4.5 over 68 units. At a
            // height of 38 the lamps sit at 13, on the leg's edge.
            float half = 24 - y * 0.29f;
            for (float s2 : {-1.f, 1.f})
                p.Fill(p.Disc(s2 * half, y, 0.8f), Solid(Hex(0xFFF0C0)), s2 * half - 1, y - 1, s2 * half + 1,
                       y + 1);
        }
    p.Flag(27, 0, 11);
    return {30};
}

// Rome: an amphitheatre of three tiers of arches, its top broken on one side.
LandmarkPlace Amphitheatre(const Pen& p) {
    const Col stone = p.c.body, dark = p.c.trim;
    // The wall keeps its full height of 56 up to x = 8, then drops in uneven steps to 27 at the
    // right end.
    std::vector<Vec> wall = {{-62, 0}, {-62, 56}, {8, 56},  {22, 49}, {32, 46},
                             {44, 38}, {54, 33},  {62, 27}, {62, 0}};
    // The far side of the ring, seen through the break.
    p.Shape({{8, 56}, {62, 50}, {62, 27}, {54, 33}, {44, 38}, {32, 46}, {22, 49}},
            Solid(stone.Scaled(0.72f)));
    // The openings of the far wall climb towards the left, from about 40 near the outer end to
    // about 45 at the break, which suggests the curve of the ring.
    for (float x = 14; x < 60; x += 6)
        p.Arch(x, x + 3, 40 + (60 - x) * 0.1f, 46 + (60 - x) * 0.1f, Solid(dark.Scaled(0.7f)));
    // This outline is also the mask for arches and ledges, so the break cuts through them cleanly.
    Sdf body = p.Poly(wall);
    p.Fill(body, p.V(stone.Scaled(1.08f), stone.Scaled(0.9f), 56, 0), -62, 0, 62, 56);
    for (int row = 0; row < 3; ++row) {
        // The rows start at 3, 19 and 35, each 12 high. A ledge lies in the gap of 4 above each
        // row.
        float y0 = 3 + row * 16.f, y1 = y0 + 12;
        for (float x = -58; x < 58; x += 8.6f) {
            float a0 = x + 1.6f, a1 = x + 6.4f, r = (a1 - a0) / 2;
            Sdf arch = Union(p.Box(a0, y0, a1, y1 - r), p.Disc((a0 + a1) / 2, y1 - r, r));
            p.Fill(Intersect(arch, body), Solid(dark), a0, y0, a1, y1);
        }
        p.Fill(Intersect(p.Box(-62, y1 + 1, 62, y1 + 3.4f), body), Solid(stone.Scaled(1.15f)), -62, y1, 62,
               y1 + 4);
    }
    p.Fill(Intersect(p.Box(-62, 51, 62, 56), body), Solid(stone.Scaled(0.95f)), -62, 50, 62, 56);
    // The small top windows stop at x = 8, where the wall begins to drop below them.
    for (float x = -58; x < 8; x += 8.6f)
        p.Fill(p.Box(x + 3, 52.5f, x + 5, 54.5f), Solid(dark), x + 2, 52, x + 6, 55);
    p.Flag(-56, 56, 11);
    return {64};
}

// Cairo: three pyramids in the sun, and a palm.
LandmarkPlace Pyramids(const Pen& p) {
    const Col sand = p.c.body, shade = p.c.trim;
    auto pyramid = [&](float apexX, float apexY, float x0, float x1) {
        // The lower end of the ridge is moved right of the apex by 8% of the base, which gives the
        // sunlit face more room. For the great pyramid it lands at -0.9 with the apex at -10.
        float mid = apexX + (x1 - x0) * 0.08f;
        p.Shape({{x0, 0}, {apexX, apexY}, {mid, 0}}, Solid(sand));
        p.Shape({{mid, 0}, {apexX, apexY}, {x1, 0}}, Solid(shade));
        // The stone courses are drawn as full-width strips and cut to this outline.
        Sdf body = p.Poly({{x0, 0}, {apexX, apexY}, {x1, 0}});
        for (float y = 5; y < apexY - 4; y += 5)
            p.Fill(Intersect(p.Box(x0, y, x1, y + 0.55f), body), Solid(shade.Scaled(0.85f)), x0, y, x1,
                   y + 1);
    };
    // Drawn before the great pyramid, which covers its left part between 18 and 48.
    pyramid(52, 58, 18, 86);
    pyramid(-10, 92, -66, 48);
    pyramid(80, 30, 64, 96);
    // The palm: a curved trunk and its fronds.
    const Col trunk = Hex(0x8A6238), leaf = Hex(0x3A8A3A);
    // Eight short pieces lean from (-54, 0) to (-48, 34), each a little thinner than the last, so
    // the trunk tapers.
    for (int i = 0; i < 8; ++i) {
        float t0 = i / 8.f, t1 = (i + 1) / 8.f;
        p.Fill(p.Line(-54 + t0 * 6, t0 * 34, -54 + t1 * 6, t1 * 34, 1.3f - t0 * 0.4f), Solid(trunk), -58, 0,
               -46, 36);
    }
    for (int k = 0; k < 6; ++k) {
        float a = kPi * (0.1f + k * 0.16f);
        // Fronds fan out from 18 to 162 degrees. Subtracting 5 times the cosine makes the flatter
        // ones droop: the first tip ends near 31.4, below the crown at 34.
        Vec tip{-48 + std::cos(a) * 14, 34 + std::sin(a) * 7 - (std::fabs(std::cos(a)) * 5)};
        // Each frond has two pieces that meet 2 units above the straight line to the tip, which
        // bends it.
        p.Fill(Union(p.Line(-48, 34, (-48 + tip.x) / 2, (34 + tip.y) / 2 + 2, 1.6f),
                     p.Line((-48 + tip.x) / 2, (34 + tip.y) / 2 + 2, tip.x, tip.y, 0.9f)),
               Solid(leaf), -64, 24, -32, 44);
    }
    p.Flag(-10, 92, 10);
    // This fits the great pyramid's left foot at -66. The smaller ones reach 96 on the right, so
    // houses may stand in front of them.
    return {66};
}

// Sydney: a hall of white shell roofs on its podium, and a steel arch bridge behind.
LandmarkPlace Shells(const Pen& p) {
    const Col white = p.c.body, steel = p.c.trim;
    // The arch bridge, far behind on the left: the arch, its hangers and the deck.
    auto arch = [](float x) {
        // t is -1 and 1 at the arch's feet, x = -132 and -22, where the height is 0; it peaks at
        // 40 over x = -77.
        float t = (x + 77) / 55;
        return 40 * (1 - t * t);
    };
    for (float x = -132; x < -22; x += 1.2f)
        p.Fill(p.Line(x, arch(x), x + 1.2f, arch(x + 1.2f), 0.8f), Solid(steel), x - 1, 0, x + 3, 42);
    // Near its feet the arch dips below the deck, whose top is at 13, so no hangers are drawn
    // there.
    for (float x = -122; x < -30; x += 6)
        if (arch(x) > 13) p.Rect(x - 0.2f, 12, x + 0.2f, arch(x), Solid(steel));
    p.Rect(-140, 11, -14, 13, Solid(steel.Scaled(0.8f)));
    for (float x : {-132.f, -22.f})
        p.Rect(x - 3, 0, x + 3, 18, Solid(Hex(0xC8B8A0)));
    p.Rect(-52, 0, 52, 9, p.Lit(Hex(0xD8BFA8), 30, 0.85f));
    // x0 is the foot of the curved back, x1 the foot of the front, and (ax, ay) the tip. Later
    // shells are painted over earlier ones where they overlap.
    struct Sail {
        float x0, x1, ax, ay;
    } sails[5] = {
        {-46, -14, -24, 48}, {-22, 12, -4, 62}, {2, 30, 16, 46}, {20, 44, 34, 36}, {-52, -36, -42, 26}};
    for (const Sail& s : sails) {
        // A shell: a curved back rising from its foot to the tip, a straight front falling from it.
        std::vector<Vec> pts;
        for (int i = 0; i <= 12; ++i) {
            float t = i / 12.f;
            // A quarter sine rises steeply and levels out at the tip. Halfway along the first
            // shell the back is at 36.6, where a straight line would be at 28.5.
            pts.push_back({s.x0 + (s.ax - s.x0) * t, 9 + (s.ay - 9) * std::sin(t * kPi / 2)});
        }
        pts.push_back({s.x1, 9});
        Sdf shell = p.Poly(pts);
        p.Fill(shell, p.Lit(white, s.ax + 1, 0.84f), s.x0, 9, s.x1, s.ay);
        for (int r = 1; r <= 3; ++r) {
            float t = r / 4.f;
            // Three ribs fan from the tip to points at a quarter, half and three quarters of the
            // base. Cutting them with the shell removes their round ends.
            p.Fill(Intersect(p.Line(s.ax, s.ay, s.x0 + (s.x1 - s.x0) * t, 9, 0.35f), shell),
                   Solid(white.Scaled(0.8f)), s.x0, 9, s.x1, s.ay);
        }
    }
    p.Flag(44, 9, 10);
    // The shells and podium fit inside 54. The bridge lies further left, where near houses may
    // cover it.
    return {54};
}

// Rio: a sugar-loaf rock with its cable car, and a hill with a statue of open arms.
LandmarkPlace RockAndStatue(const Pen& p) {
    const Col green = p.c.body, rock = p.c.trim;
    // Half an oval centred on the ground makes the hill, with its top at 60 above x = -34. The
    // statue's pedestal starts at 59 there, so the two must move together.
    p.Fill(Intersect(p.Oval(-34, 0, 50, 60), p.Above(0)), p.V(green.Scaled(1.1f), green.Scaled(0.75f), 60, 0),
           -84, 0, 16, 60);
    p.Fill(Intersect(p.Oval(64, 0, 15, 42), p.Above(0)), p.V(rock.Scaled(1.1f), green.Scaled(0.8f), 42, 0),
           49, 0, 79, 42);
    // An oval from 18 to 74 gives the rounded top, and the polygon widens it into a foot on the
    // ground.
    Sdf loaf = Union(p.Oval(38, 46, 19, 28), p.Poly({{12, 0}, {20, 40}, {56, 40}, {66, 0}}));
    p.Fill(Intersect(loaf, p.Above(0)), p.V(rock.Scaled(1.15f), green.Scaled(0.85f), 74, 0), 12, 0, 66, 74);
    // The pale streak is cut to the rock, so it cannot spill into the sky.
    p.Fill(Intersect(p.Oval(30, 44, 6, 24), loaf), Solid({1, 1, 1, 0.14f}), 22, 20, 38, 70);
    // The cable car.
    p.Fill(p.Line(38, 73, 64, 41, 0.3f), Solid(Hex(0x404040)), 37, 40, 65, 74);
    // The cable passes x = 51 at a height of 57, so the car hangs one unit below it.
    p.Rect(49, 52.5f, 53, 56, Solid(Hex(0xE84030)), 0.5f);
    // The statue on its pedestal, arms open.
    const Col statue = Hex(0xF4F2EC);
    p.Rect(-36.5f, 59, -31.5f, 63, Solid(statue.Scaled(0.85f)));
    p.Fill(p.Line(-34, 63, -34, 76, 1.4f), Solid(statue), -36, 62, -32, 78);
    p.Fill(p.Line(-42.5f, 73.2f, -25.5f, 73.2f, 0.9f), Solid(statue), -44, 72, -24, 75);
    p.Fill(p.Disc(-34, 78.2f, 1.6f), Solid(statue), -36, 76, -32, 80);
    p.Flag(-6, 44, 10);
    // The hill runs out to -84 and the small rock to 79, so their outer slopes can have houses in
    // front.
    return {62};
}

// An onion dome on a drum: its profile swells from the neck and draws to a point.
Sdf Onion(const Pen& p, float x, float yb, float r) {
    std::vector<Vec> left, right;
    // The widest point is 0.9 r above the neck and the tip 2.6 r above it. For r = 6.5 on a drum
    // of 38 that is 43.85 and 54.9. r must be above zero, as the heights are divided by these
    // distances.
    const float yc = yb + r * 0.9f, tip = yb + r * 2.6f;
    for (int i = 0; i <= 16; ++i) {
        float y = yb + (tip - yb) * i / 16.f, w;
        // Below the widest point the half width swells along a quarter sine, from 0.62 r at the
        // neck to r.
        if (y <= yc)
            w = r * (0.62f + 0.38f * std::sin(kPi / 2 * (y - yb) / (yc - yb)));
        else {
            float s = (y - yc) / (tip - yc);
            // Above it the half width shrinks to zero. The power of 1.6 pulls the sides in early
            // and draws out the point: halfway up it is already down to about 0.38 r.
            w = r * std::pow(1 - s, 1.6f) * (1 + 0.3f * s);
        }
        left.push_back({x - w, y});
        right.push_back({x + w, y});
    }
    // The outline climbs the left side and has to come back down the right one. Without the
    // reversal it would cross itself.
    std::reverse(right.begin(), right.end());
    left.insert(left.end(), right.begin(), right.end());
    return p.Poly(left);
}

// Moscow: a cathedral of a tented tower and four striped onion domes.
LandmarkPlace Cathedral(const Pen& p) {
    const Col brick = p.c.body, trim = p.c.trim, white = Hex(0xF4F0E8), gold = Hex(0xE8B840);
    p.Rect(-38, 0, 38, 26, p.Lit(brick, 20));
    p.Rect(-38, 24, 38, 26, Solid(white));
    for (float x = -34; x < 34; x += 8)
        p.Arch(x, x + 4, 6, 18, Solid(brick.Scaled(0.55f)));
    // The tower, its tent and the gold onion are stacked so that each starts where the one below
    // ends: 62 and then 96.
    p.Rect(-7, 26, 7, 62, p.Lit(brick, 2));
    p.Windows(-4, 4, 32, 56, 2, 4, 2, white);
    p.Shape({{-8, 62}, {0, 96}, {8, 62}}, p.Lit(trim, 0, 0.78f));
    p.Fill(Onion(p, 0, 96, 3.4f), Solid(gold), -4, 95, 4, 106);
    // Row i colours dome i of the list below, so the two lists must keep the same order and
    // length.
    const Col stripes[4][2] = {{trim, white}, {Hex(0x2A5AB8), gold}, {Hex(0xD83A30), white}, {gold, trim}};
    struct D {
        float x, drum, r;
    } domes[4] = {{-27, 38, 6.5f}, {-15, 48, 6}, {15, 48, 6}, {27, 38, 6.5f}};
    for (int i = 0; i < 4; ++i) {
        const D& d = domes[i];
        // Drums start at 26, the top of the main body, and rise to the height where the onion's
        // neck sits.
        p.Rect(d.x - d.r * 0.7f, 26, d.x + d.r * 0.7f, d.drum, p.Lit(brick.Scaled(1.08f), d.x + 1));
        p.Rect(d.x - d.r * 0.8f, d.drum - 1.4f, d.x + d.r * 0.8f, d.drum, Solid(white));
        const Col a = stripes[i][0], b = stripes[i][1];
        const float period = 3.2f * p.u;
        // Stripes follow x + 0.8 y in image pixels, which makes them slanted. Half of each period
        // takes either colour: at u = 2.4 the period is 7.68 pixels, so a stripe is 3.84 wide
        // along x.
        Paint twist = [=](float x, float y) {
            return std::fmod(std::fabs(x * 1.0f + y * 0.8f), period) < period / 2 ? a : b;
        };
        // The box goes to 2.7 r, just above the dome's tip at 2.6 r, where the gold spike starts.
        p.Fill(Onion(p, d.x, d.drum, d.r), twist, d.x - d.r - 1, d.drum, d.x + d.r + 1, d.drum + d.r * 2.7f);
        p.Rect(d.x - 0.4f, d.drum + d.r * 2.6f, d.x + 0.4f, d.drum + d.r * 2.6f + 5, Solid(gold));
    }
    p.Flag(34, 26, 10);
    // The body ends at 38, and the other 4 units are margin.
    return {42};
}

// Beijing: a gate tower: a red wall with arched gates and a hall under two yellow roofs.
LandmarkPlace GateTower(const Pen& p) {
    const Col red = p.c.body, glaze = p.c.trim;
    // The wall leans inwards, from 60 at the ground to 54 at the top, and the pale ledge above it
    // is narrower still.
    p.Shape({{-60, 0}, {-54, 34}, {54, 34}, {60, 0}}, p.Lit(red.Scaled(0.9f), 30, 0.82f));
    for (auto [x0, x1, y1] : {std::tuple{-20.f, -10.f, 14.f}, {-6.f, 6.f, 18.f}, {10.f, 20.f, 14.f}})
        p.Arch(x0, x1, 0, y1, Solid(Hex(0x3A1A14)));
    p.Rect(-52, 34, 52, 37, Solid(Hex(0xE8E2D6)));
    for (float x = -50; x <= 50; x += 4)
        p.Rect(x, 37, x + 0.7f, 39.5f, Solid(Hex(0xE8E2D6)));
    p.Rect(-38, 37, 38, 54, Solid(red));
    for (float x = -36; x < 37; x += 6)
        p.Rect(x, 37, x + 1.6f, 54, Solid(red.Scaled(0.7f)));
    p.Windows(-34, 34, 42, 50, 3, 6, 3, Hex(0x6A3A20));
    // Draws a roof from its half width, eave height and rise. The corners stick out by 3 and lie 4
    // above the eave, so they turn up; the ridge is half as wide as the roof.
    auto roof = [&](float half, float y, float rise) {
        p.Shape({{-half - 3, y + 4},
                 {-half + 6, y},
                 {half - 6, y},
                 {half + 3, y + 4},
                 {half * 0.5f, y + rise},
                 {-half * 0.5f, y + rise}},
                p.V(glaze.Scaled(1.15f), glaze.Scaled(0.85f), y + rise, y));
        // Short dark marks along the eave suggest tile ends. They stay between the points where
        // the corners begin to rise.
        for (float x = -half + 6; x < half - 5; x += 3)
            p.Rect(x, y + 0.6f, x + 0.5f, y + 2.2f, Solid(glaze.Scaled(0.65f)));
        p.Rect(-half * 0.5f, y + rise - 1, half * 0.5f, y + rise + 0.6f, Solid(glaze.Scaled(0.75f)));
    };
    // The lower ridge reaches 62.5, and the upper storey, painted next, starts at 62 and hides the
    // join. The order from bottom to top is therefore needed.
    roof(48, 53.5f, 9);
    p.Rect(-26, 62, 26, 70, Solid(red));
    for (float x = -24; x < 25; x += 6)
        p.Rect(x, 62, x + 1.4f, 70, Solid(red.Scaled(0.7f)));
    roof(36, 69.5f, 13);
    p.Flag(-56, 34, 10);
    return {62};
}

// Pairs a recipe's landmark name with its drawing function; all of these share one signature, so a
// plain function pointer is enough.
struct Kind {
    const char* name;
    LandmarkPlace (*draw)(const Pen&);
};

// The single list of landmarks. A new one needs its function above and a row here; the accepted
// names and the lookup both follow from it.
const Kind kKinds[] = {{"chapel", Chapel},
                       {"pagoda", Pagoda},
                       {"windmill", Windmill},
                       {"mosque", Mosque},
                       {"basilica", Basilica},
                       {"harbour", Harbour},
                       {"lattice_tower", LatticeTower},
                       {"clock_tower", ClockTower},
                       {"towers", Towers},
                       {"broadcast_tower", BroadcastTower},
                       {"amphitheatre", Amphitheatre},
                       {"pyramids", Pyramids},
                       {"shells", Shells},
                       {"rock_and_statue", RockAndStatue},
                       {"cathedral", Cathedral},
                       {"gate_tower", GateTower}};

} // namespace

const std::vector<std::string>& LandmarkNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Kind& k : kKinds)
            out.push_back(k.name);
        return out;
    }();
    return names;
}

LandmarkPlace DrawLandmark(Image& img, const CityLook& c, float cx, float base, float h) {
    // Dividing by 100 here is what makes design units independent of the size: the same function
    // serves the 300 pixel background and the 56 pixel card back.
    Pen pen{img, c, cx, base, h / 100.f};
    for (const Kind& k : kKinds)
        if (c.landmark == k.name) return k.draw(pen);
    // An unknown name leaves the image untouched and returns a half width of 0.
    return {};
}

} // namespace art
