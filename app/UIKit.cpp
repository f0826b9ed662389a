/*
 * Draws the interface's art pixel by pixel and assembles rectangles, images and texts into
 * buttons, labelled rows and dialog frames. Names run through Art: the cache answers first, then
 * the art source for picture names, then MakeArt, whose result is kept under that name. The cache
 * and the source are function-level statics shared by the whole program, and setting a source
 * empties the cache, so it belongs before the screens are built. Pixels are RGBA bytes, row by row
 * from the top, with curved edges softened through alpha.
 */
#include "app/UIKit.h"

#include "engine/Localization.h"
#include "engine/Sorting.h"
#include "engine/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace engine;

namespace UIKit {

namespace {

// A text drawn smaller to fit its box keeps at least this share of its size.
constexpr float kLeastTextScale = 0.6f;

// A dialog's panel stands this far above the screen's middle.
constexpr float kPanelLift = 20;

// Clamping comes first because a value above 1 would wrap in the cast: 1.2 gives 255, not 306 -
// 256 = 50. Halves round up, so 0.5 becomes 127.5 and then 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

// The radius must not exceed half of w or h, since std::clamp needs its lower bound no higher than
// its upper one. At a radius of 0.5, d is 0 for the whole picture and the corners come out square.
SpritePtr RoundedRect(const std::string& name, int w, int h, float radius, Color top, Color bottom,
                      Color border, float borderWidth) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // (cx, cy) is the nearest point of the inner rectangle that lies radius inside the
            // edges, so d is 0 in the middle and grows straight towards the sides and in circles
            // around the corners. For 64 pixels and radius 22, the first pixel of a middle row has
            // centre 0.5, cx 22 and d 21.5.
            float cx = std::clamp(x + 0.5f, radius, w - radius);
            float cy = std::clamp(y + 0.5f, radius, h - radius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls from 1 to 0 over one pixel centred on the radius: with 22, a d of
            // 21.5 is opaque and 22.5 is clear, so straight sides stay sharp and the corners are
            // softened.
            float inside = std::clamp(radius - d + 0.5f, 0.f, 1.f);
            Color c = Mix(top, bottom, static_cast<float>(y) / std::max(1, h - 1));
            // The border is a band inside the edge, blended in over one pixel as well: radius 22
            // and width 2 start it at d 19.5 and have it full at 20.5.
            if (borderWidth > 0) c = Mix(c, border, std::clamp(d - (radius - borderWidth) + 0.5f, 0.f, 1.f));
            size_t i = (static_cast<size_t>(y) * w + x) * 4;
            px[i] = Byte(c.r);
            px[i + 1] = Byte(c.g);
            px[i + 2] = Byte(c.b);
            px[i + 3] = Byte(c.a * inside);
        }
    auto s = Sprite::FromRGBA(w, h, std::move(px), name);
    // One pixel more than the radius keeps the whole curve, soft edge included, in the corner
    // slices, which stretching leaves alone.
    float r = radius + 1;
    s->SetBorder({r, r, r, r});
    return s;
}

namespace {

// The coin drawn here, for a screen without the art registry's.
SpritePtr BuiltInCoin() {
    const int n = 48;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f, d = std::hypot(dx, dy);
            float a = std::clamp(n / 2.f - d, 0.f, 1.f);
            float shade = 0.75f + 0.25f * (-dx - dy) / n;
            bool rim = d > n / 2.f - 5;
            size_t i = (static_cast<size_t>(y) * n + x) * 4;
            px[i] = Byte((rim ? 0.85f : 1.0f) * shade);
            px[i + 1] = Byte((rim ? 0.6f : 0.8f) * shade);
            px[i + 2] = Byte((rim ? 0.1f : 0.2f) * shade);
            px[i + 3] = Byte(a);
        }
    return Sprite::FromRGBA(n, n, std::move(px), "icon_coin");
}

ArtSource& Source() {
    static ArtSource source;
    return source;
}

std::map<std::string, SpritePtr>& ArtCache() {
    static std::map<std::string, SpritePtr> cache;
    return cache;
}

} // namespace

SpritePtr CoinSprite() {
    return Art("icon_coin");
}

// The coin is looked up at the moment of this call, so the art source has to be set earlier for
// its coin to be the one registered.
void RegisterTextIcons() {
    TextIcons::Register("coin", CoinSprite());
    TextIcons::Register("Coin", CoinSprite()); // the coin labels of the cloud dialogs
}

namespace {

// A suit drawn from circles and triangles (heart, spade, club, diamond) on a transparent square.
// A suit shape of n x n pixels.
SpritePtr Suit(const std::string& name, int kind, Color color, int n = 64) {
    std::vector<uint8_t> px(n * n * 4, 0);
    auto inside = [kind](float x, float y) { // x, y in -1 .. 1, y up
        auto circle = [](float x, float y, float cx, float cy, float r) {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        };
        switch (kind) {
        case 0: { // spade: an upside-down heart and a stem
            if (y > -0.45f && circle(x, -y, -0.36f, -0.05f, 0.42f)) return true;
            if (y > -0.45f && circle(x, -y, 0.36f, -0.05f, 0.42f)) return true;
            // The triangle meets the lobes at their widest: at y 0.05 its half-width is 0.9 * 0.85
            // = 0.765, while the circles reach 0.36 + 0.42 = 0.78.
            if (y >= 0.05f && y <= 0.95f && std::fabs(x) <= (0.95f - y) * 0.85f) return true;
            return y < -0.3f && y > -0.95f && std::fabs(x) < 0.08f + (-0.3f - y) * 0.45f;
        }
        case 1: { // heart
            if (circle(x, y, -0.36f, 0.3f, 0.42f) || circle(x, y, 0.36f, 0.3f, 0.42f)) return true;
            return y <= 0.35f && y >= -0.9f && std::fabs(x) <= (y + 0.9f) * 0.62f;
        }
        case 2: { // club: three leaves and a stem
            if (circle(x, y, 0, 0.42f, 0.33f) || circle(x, y, -0.4f, -0.12f, 0.33f) ||
                circle(x, y, 0.4f, -0.12f, 0.33f))
                return true;
            return y < 0 && y > -0.95f && std::fabs(x) < 0.08f + (-y) * 0.35f;
        }
        default: // diamond
            return std::fabs(x) / 0.7f + std::fabs(y) / 0.95f <= 1;
        }
    };
    for (int py = 0; py < n; ++py)
        for (int pxl = 0; pxl < n; ++pxl) {
            // Four samples a pixel, at a quarter and three quarters of its width and height, give
            // the edge five steps of alpha: three hits of an opaque colour make 0.75, stored as
            // 191.
            int hits = 0;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    float x = ((pxl + 0.25f + sx * 0.5f) / n) * 2 - 1;
                    float y = 1 - ((py + 0.25f + sy * 0.5f) / n) * 2;
                    if (inside(x, y)) ++hits;
                }
            size_t i = (static_cast<size_t>(py) * n + pxl) * 4;
            // The colour is written even where no sample hit, so that filtering at the edge blends
            // towards the shape's own colour and not towards black.
            px[i] = Byte(color.r);
            px[i + 1] = Byte(color.g);
            px[i + 2] = Byte(color.b);
            px[i + 3] = Byte(color.a * hits / 4.f);
        }
    return Sprite::FromRGBA(n, n, std::move(px), name);
}

// Runs for Art on a cache miss. The suit names and the bare "logo" are drawn here even when a
// source is set, because IsPicture does not match them.
SpritePtr MakeArt(const std::string& name) {
    if (name == "panel")
        return RoundedRect(name, 64, 64, 22, {1, 1, 1, 1}, {0.92f, 0.94f, 0.97f, 1}, {0.72f, 0.77f, 0.86f, 1},
                           2);
    if (name == "panel_dark")
        return RoundedRect(name, 64, 64, 18, {0.15f, 0.2f, 0.32f, 0.96f}, {0.08f, 0.11f, 0.2f, 0.96f});
    if (name == "panel_title")
        return RoundedRect(name, 64, 64, 18, {0.29f, 0.55f, 0.93f, 1}, {0.16f, 0.36f, 0.75f, 1});
    if (name == "button_green")
        return RoundedRect(name, 64, 64, 20, {0.38f, 0.82f, 0.33f, 1}, {0.13f, 0.56f, 0.17f, 1},
                           {0.05f, 0.36f, 0.08f, 1}, 3);
    if (name == "button_blue")
        return RoundedRect(name, 64, 64, 20, {0.32f, 0.62f, 0.96f, 1}, {0.11f, 0.36f, 0.77f, 1},
                           {0.05f, 0.2f, 0.5f, 1}, 3);
    if (name == "button_red")
        return RoundedRect(name, 64, 64, 20, {0.95f, 0.4f, 0.35f, 1}, {0.75f, 0.15f, 0.14f, 1},
                           {0.45f, 0.06f, 0.05f, 1}, 3);
    if (name == "button_grey")
        return RoundedRect(name, 64, 64, 20, {0.8f, 0.82f, 0.86f, 1}, {0.6f, 0.63f, 0.68f, 1},
                           {0.4f, 0.42f, 0.46f, 1}, 3);
    if (name == "button_close") {
        SpritePtr round = RoundedRect(name, 64, 64, 31, {0.95f, 0.45f, 0.38f, 1}, {0.78f, 0.18f, 0.16f, 1},
                                      {1, 1, 1, 1}, 4);
        // A white X across the middle, so the button reads as a close button.
        std::vector<uint8_t> px = round->GetTexture()->RGBA();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float u = x + 0.5f - 32, v = y + 0.5f - 32;
                // distance to the two strokes, each a segment along a diagonal
                auto stroke = [](float a, float b) {
                    // (t, t) is the point of the diagonal nearest to (a, b); the clamp ends the
                    // stroke 13 pixels out along either axis and rounds its ends. For (20, 10), t
                    // is clamped from 15 to 13 and the distance is hypot(7, -3), about 7.6.
                    float t = std::clamp((a + b) / 2, -13.f, 13.f);
                    return std::hypot(a - t, b - t);
                };
                float d = std::min(stroke(u, v), stroke(u, -v));
                // Full white up to 3.5 pixels from the centre line, none from 4.5 on, so a stroke
                // is about 8 pixels wide.
                float ink = std::clamp(4.5f - d, 0.f, 1.f);
                size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
                // The alpha byte is left out, so the round outline keeps its soft edge.
                for (int c = 0; c < 3; ++c)
                    px[i + c] = static_cast<uint8_t>(std::lround(px[i + c] + (255 - px[i + c]) * ink));
            }
        return Sprite::FromRGBA(64, 64, std::move(px), name);
    }
    if (name == "icon_coin") return BuiltInCoin();
    if (name == "bar")
        return RoundedRect(name, 32, 32, 0.5f, {0.1f, 0.2f, 0.35f, 0.92f}, {0.06f, 0.13f, 0.25f, 0.92f});
    if (name == "round") return RoundedRect(name, 64, 64, 31, {1, 1, 1, 1}, {1, 1, 1, 1});
    if (name == "suit_spade") return Suit(name, 0, {1, 1, 1, 1});
    if (name == "suit_heart") return Suit(name, 1, {0.93f, 0.25f, 0.25f, 1});
    if (name == "suit_club") return Suit(name, 2, {1, 1, 1, 1});
    if (name == "suit_diamond") return Suit(name, 3, {0.93f, 0.25f, 0.25f, 1});
    if (name == "logo")
        return RoundedRect(name, 128, 128, 36, {0.99f, 0.86f, 0.35f, 1}, {0.93f, 0.6f, 0.12f, 1},
                           {1, 1, 1, 1}, 6);
    return RoundedRect(name, 16, 16, 0.5f, {1, 1, 1, 1}, {1, 1, 1, 1});
}

} // namespace

std::shared_ptr<Texture> LogoTexture() {
    // The registry's mark, when it is a picture of its own (not cut from a sheet).
    if (SpritePtr mark = Art("logo_game"); mark && mark->GetTexture()) {
        const auto& texture = mark->GetTexture();
        engine::Rect r = mark->TextureRect();
        if (r.x == 0 && r.y == 0 && r.width == texture->Width() && r.height == texture->Height())
            return texture;
    }
    // Kept only while something shows it (1 MB of pixels): made again when needed.
    static std::weak_ptr<Texture> made;
    if (auto shown = made.lock()) return shown;
    std::shared_ptr<Texture> logo;
    // Made at twice the 220 x 290 units the home screen shows it at, so it stays sharp on a large
    // screen: every shape is drawn at this size, nothing is scaled up.
    const int w = 440, h = 580;
    SpritePtr card = RoundedRect("logo_card", w, h, 44, {1, 1, 1, 1}, {0.93f, 0.93f, 0.9f, 1},
                                 {0.78f, 0.65f, 0.25f, 1}, 12);
    SpritePtr spade = Suit("logo_spade", 0, {0.12f, 0.12f, 0.16f, 1}, 312);
    SpritePtr heart = Suit("logo_heart", 1, {0.88f, 0.18f, 0.2f, 1}, 124);
    std::vector<uint8_t> px = card->GetTexture()->RGBA();
    // Draws a suit with its top left at (x0, y0).
    auto blit = [&](const SpritePtr& suit, int x0, int y0) {
        const auto& src = suit->GetTexture()->RGBA();
        int n = suit->GetTexture()->Width();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                int tx = x0 + x, ty = y0 + y;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                size_t si = (static_cast<size_t>(y) * n + x) * 4;
                size_t di = (static_cast<size_t>(ty) * w + tx) * 4;
                // Blends by the suit's alpha and leaves the card's alpha alone. A half-covered
                // edge pixel of the spade, alpha 128 and red 31, over white 255 gives 143.
                float a = src[si + 3] / 255.f;
                for (int c = 0; c < 3; ++c)
                    px[di + c] = static_cast<uint8_t>(std::lround(src[si + c] * a + px[di + c] * (1 - a)));
            }
    };
    blit(spade, (w - 312) / 2, (h - 312) / 2 + 14);
    blit(heart, 38, 34);
    logo = Texture::FromRGBA(w, h, std::move(px), "logo");
    made = logo;
    return logo;
}

// Unlike the logo, the table texture is held for good once made; it is 8 x 64 pixels, 2 KB. The
// columns are equal, since the colour depends on the row alone.
std::shared_ptr<Texture> TableTexture() {
    static std::shared_ptr<Texture> table;
    if (table) return table;
    const int w = 8, h = 64;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float t = static_cast<float>(y) / (h - 1);
            Color c = Mix({0.09f, 0.45f, 0.27f, 1}, {0.03f, 0.24f, 0.14f, 1}, t);
            size_t i = (static_cast<size_t>(y) * w + x) * 4;
            px[i] = Byte(c.r);
            px[i + 1] = Byte(c.g);
            px[i + 2] = Byte(c.b);
            px[i + 3] = 255;
        }
    table = Texture::FromRGBA(w, h, std::move(px), "table_background");
    return table;
}

SpritePtr Art(const std::string& name) {
    auto& cache = ArtCache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    // Only picture names reach the source; chrome such as "panel" goes straight to MakeArt.
    SpritePtr s = IsPicture(name) && Source() ? Source()(name) : nullptr;
    // A source that lacks this picture is not asked again: the drawn sprite stays cached under the
    // name until SetArtSource clears it.
    if (!s) s = MakeArt(name);
    cache[name] = s;
    return s;
}

void SetArtSource(ArtSource source) {
    Source() = std::move(source);
    ArtCache().clear();
}

bool IsPicture(const std::string& name) {
    return name.rfind("icon_", 0) == 0 || name.rfind("logo_", 0) == 0 || name == "button_close";
}

SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                  Vec2 size) {
    return RectTransform::CreateObject(name, parent, anchorMin, anchorMax, position, size);
}

SceneObject* Centered(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

SceneObject* Stretched(const std::string& name, SceneObject* parent) {
    return Rect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

void StretchRoot(SceneObject& root) {
    auto* rt = root.GetComponent<RectTransform>();
    if (!rt) rt = root.AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta({0, 0});
    rt->anchoredPosition({0, 0});
}

Image* AddImage(SceneObject* o, const std::string& art, Color color) {
    auto* img = o->AddComponent<Image>();
    img->sprite(Art(art));
    // A picture keeps its shape in any rectangle; chrome stretches by its nine slices.
    if (IsPicture(art)) {
        img->type(Image::Type::Simple);
        img->preserveAspect(true);
    } else {
        img->type(Image::Type::Sliced);
    }
    img->color(color);
    return img;
}

Text* AddText(SceneObject* o, const std::string& text, float size, Color color, TextAnchor align, bool bold) {
    auto* t = o->AddComponent<Text>();
    t->text(text);
    t->fontSize(size);
    t->color(color);
    t->alignment(align);
    if (bold) t->fontStyle(Text::FontStyle::Bold);
    t->raycastTarget(false);
    // A translation longer than its box is drawn smaller rather than cut or broken inside a word.
    t->resizeTextForBestFit(true);
    t->resizeTextMinSize(std::max(1.f, size * kLeastTextScale));
    return t;
}

Button* AddButton(SceneObject* parent, const std::string& name, const std::string& label, Vec2 position,
                  Vec2 size, const std::string& art) {
    SceneObject* o = Centered(name, parent, position, size);
    auto* img = AddImage(o, art);
    auto* b = o->AddComponent<Button>();
    b->targetGraphic(img);
    // ButtonLabel finds the label by this name, so the two have to change together.
    SceneObject* t = Stretched("Text", o);
    AddText(t, label, 30, kWhite, TextAnchor::MiddleCenter, true);
    t->AddComponent<Outline>()->effectColor({0, 0, 0, 0.3f});
    return b;
}

Button* AddCloseButton(SceneObject* parent, const std::string& name, Vec2 position, float size) {
    return AddButton(parent, name, "X", position, {size, size}, "button_close");
}

Text* ButtonLabel(Button* button) {
    if (!button) return nullptr;
    SceneObject* t = button->Owner().FindChild("Text");
    return t ? t->GetComponent<Text>() : nullptr;
}

Text* AddLabelledValue(SceneObject* parent, const std::string& name, const std::string& captionTerm,
                       Vec2 position, float width, float size, Color color) {
    SceneObject* row = Centered(name, parent, position, {width, size * 1.6f});
    // The negative widths and the shifts leave a gap around the middle: in a row 200 wide, the
    // caption covers 0 to 88 and the value 112 to 200.
    SceneObject* caption = Rect("Caption", row, {0, 0}, {0.5f, 1}, {-6, 0}, {-12, 0});
    AddText(caption, Tr(captionTerm), size * 0.8f, color, TextAnchor::MiddleRight, false);
    SceneObject* value = Rect("Value", row, {0.5f, 0}, {1, 1}, {6, 0}, {-12, 0});
    return AddText(value, "", size, color, TextAnchor::MiddleLeft, true);
}

Image* AddMask(SceneObject* parent, const std::string& name, Color color) {
    SceneObject* o = Stretched(name, parent);
    auto* img = o->AddComponent<Image>();
    img->color(color);
    return img;
}

void SetNativeSizeWithin(Image* image, Vec2 box) {
    if (!image) return;
    image->SetNativeSize();
    auto* rt = image->rectTransform();
    if (!rt || box.x <= 0 || box.y <= 0) return;
    const Vec2 size = rt->Size();
    if (size.x <= box.x && size.y <= box.y) return;
    // The smaller ratio fits both sides: 300 x 100 in a box of 150 x 80 has 0.5 and 0.8, so it
    // becomes 150 x 50. The floor of 1 keeps a zero side from dividing by zero.
    const float k = std::min(box.x / std::max(size.x, 1.f), box.y / std::max(size.y, 1.f));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x * k);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y * k);
}

// UIMgr recognises a popup by the override and the layer name set here, and replaces the order as
// dialogs open and close.
Canvas* AddSortingCanvas(SceneObject* o, const std::string& layer, int order) {
    auto* c = o->AddComponent<Canvas>();
    c->overrideSorting(true);
    c->sortingLayerName(layer);
    c->sortingOrder(order);
    return c;
}

std::string Tr(const std::string& term) {
    std::string text = Localization::Translate(term);
    return text.empty() ? term : text;
}

void FitWidth(Text* text, float width, float minScale) {
    if (!text || width <= 0) return;
    const float natural = text->preferredWidth();
    if (natural <= width) return;
    const float size = text->fontSize();
    // Rounded down to a tenth, so rounding does not add width: size 30 with 140 units of text in
    // 100 gives 21.4. With 200 units it would be 15, and a minScale of 0.6 holds it at 18, which
    // is still wider than 100.
    text->fontSize(std::max(size * minScale, std::floor(size * width / natural * 10) / 10));
}

SceneObject* DialogFrame(SceneObject& root, const std::string& titleTerm, Vec2 size, Text** title,
                         Button** close) {
    StretchRoot(root);
    AddSortingCanvas(&root, kPopupLayer, 0);
    AddMask(&root, "Mask", {0, 0, 0, 0.55f});
    SceneObject* panel = Centered("Panel", &root, {0, kPanelLift}, size);
    AddImage(panel, "panel");
    SceneObject* bar = Rect("TitleBar", panel, {0, 1}, {1, 1}, {0, -48}, {-24, 72});
    AddImage(bar, "panel_title");
    SceneObject* titleObject = Stretched("Title", bar);
    Text* t = AddText(titleObject, Tr(titleTerm), 34, kWhite, TextAnchor::MiddleCenter, true);
    if (title) *title = t;
    if (close) {
        // On the corner, half over the panel's edge, unless a wide panel would put it past the
        // screen's edge: then as far out as the screen lets it.
        const float x = std::min(size.x / 2 - 18, CloseButtonMaxX(64));
        // The limit counts from the screen's middle while y counts from the panel's, which is 20
        // higher, hence the subtraction: 495 - 20 = 475.
        const float y = std::min(size.y / 2 - 18, CloseButtonMaxY(64) - kPanelLift);
        *close = AddCloseButton(panel, "ButtonClose", {x, y});
        // The title keeps clear of it, as far from both ends to stay in the middle.
        const float overBar = (size.x / 2 - 12) - (x - 32);
        if (auto* rt = titleObject->GetComponent<RectTransform>()) rt->sizeDelta({-2 * (overBar + 6), 0});
    }
    return panel;
}

void DefineSortingLayers() {
    // Appended after whatever the world defined, in this order.
    SortingLayers::IndexOf(kPopupLayer);
    SortingLayers::IndexOf(kSystemLayer);
}

} // namespace UIKit
