#pragma once
// Canvas graphics: images, raw images and texts, their outline and shadow effects, masks, and the
// mesh modifiers that rewrite a graphic's vertices.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RectTransform;

struct UIVertex {
    Vec2 position; // local to the graphic's object
    Color color;
    Vec2 uv;
};

// What a graphic draws, in its object's local space.
struct GraphicMesh {
    std::shared_ptr<Texture> texture; // null: plain colour
    std::vector<UIVertex> vertices;   // triangles
};
struct GraphicText {
    TextRun run; // x, y: top left in local space, y up
    Color color;
};
struct GraphicOutput {
    std::vector<GraphicMesh> meshes;
    std::vector<GraphicText> texts; // drawn after the meshes
};

// Rewrites the triangle list of the graphic on the same object (gradients and the like).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void color(Color c) { m_color = c; }
    float alpha() const { return m_color.a; }
    void alpha(float a) { m_color.a = a; }
    // A colour multiplier set by the control that owns this graphic (pressed, disabled).
    Color tint() const { return m_tint; }
    void tint(Color c) { m_tint = c; }
    bool raycastTarget() const { return m_raycastTarget; }
    void raycastTarget(bool v) { m_raycastTarget = v; }
    RectTransform* rectTransform() const;

    // Fills the output with this graphic in local space (modifiers already applied).
    void Populate(GraphicOutput& out);
    virtual std::string DescribeForDump() const { return {}; }

protected:
    virtual void OnPopulate(GraphicOutput& out) = 0;
    static void AddQuad(GraphicMesh& mesh, Rect r, Rect uv, Color c);

private:
    Color m_color{1, 1, 1, 1};
    Color m_tint{1, 1, 1, 1};
    bool m_raycastTarget = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const SpritePtr& sprite() const { return m_sprite; }
    void sprite(SpritePtr s) { m_sprite = std::move(s); }
    Type type() const { return m_type; }
    void type(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void fillMethod(FillMethod m) { m_fillMethod = m; }
    int fillOrigin() const { return m_fillOrigin; }
    void fillOrigin(int o) { m_fillOrigin = o; }
    bool fillClockwise() const { return m_clockwise; }
    void fillClockwise(bool v) { m_clockwise = v; }
    float fillAmount() const { return m_fillAmount; }
    void fillAmount(float f) { m_fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    bool preserveAspect() const { return m_preserveAspect; }
    void preserveAspect(bool v) { m_preserveAspect = v; }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    std::string DescribeForDump() const override;

protected:
    void OnPopulate(GraphicOutput& out) override;

private:
    SpritePtr m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    bool m_clockwise = true;
    float m_fillAmount = 1;
    bool m_preserveAspect = false;
};

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void texture(std::shared_ptr<Texture> t) { m_texture = std::move(t); }
    Rect uvRect() const { return m_uv; }
    void uvRect(Rect r) { m_uv = r; }
    void SetNativeSize();
    std::string DescribeForDump() const override;

protected:
    void OnPopulate(GraphicOutput& out) override;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uv{0, 0, 1, 1};
};

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class Overflow { Wrap, Overflow };

    Text() { color({0.196f, 0.196f, 0.196f, 1}); }
    const std::string& text() const { return m_text; }
    void text(const std::string& t) {
        if (t == m_text) return;
        m_text = t;
        m_parsed.reset();
    }
    float fontSize() const { return m_fontSize; }
    void fontSize(float s) { m_fontSize = s > 0 ? s : 1; }
    FontStyle fontStyle() const { return m_style; }
    void fontStyle(FontStyle s) { m_style = s; }
    TextAnchor alignment() const { return m_alignment; }
    void alignment(TextAnchor a) { m_alignment = a; }
    bool supportRichText() const { return m_rich; }
    void supportRichText(bool v) {
        if (v != m_rich) m_parsed.reset();
        m_rich = v;
    }
    float lineSpacing() const { return m_lineSpacing; }
    void lineSpacing(float v) { m_lineSpacing = v; }
    Overflow horizontalOverflow() const { return m_hOverflow; }
    void horizontalOverflow(Overflow o) { m_hOverflow = o; }
    // Best fit: a text that would break a word inside itself or not fit its box is drawn at the
    // largest size that fits, down to the least size (the font size stays what it was set to).
    bool resizeTextForBestFit() const { return m_bestFit; }
    void resizeTextForBestFit(bool v) { m_bestFit = v; }
    float resizeTextMinSize() const { return m_minSize; }
    void resizeTextMinSize(float s) { m_minSize = s > 0 ? s : 1; }

    // Width of the text on one line per paragraph, and its height when wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    TextLayoutResult Layout() const;
    std::string DescribeForDump() const override { return m_text; }

protected:
    void OnPopulate(GraphicOutput& out) override;

private:
    TextSettings Settings(bool forPreferredWidth) const;
    // The text read once per change of the text (or of the icons and fonts).
    const ParsedText& Parsed() const;
    // The layouts of the last few settings asked for (the drawn box, the preferred width...); a
    // change of colour alone recolours a kept layout instead of laying the text out again.
    const TextLayoutResult& CachedLayout(const TextSettings& st) const;
    static bool Fits(const TextLayoutResult& r, const TextSettings& st);
    struct LayoutSlot {
        std::shared_ptr<const ParsedText> parsed;
        TextSettings settings;
        bool bestFit = false;
        float minSize = 0;
        TextLayoutResult result;
        uint64_t used = 0;
    };
    mutable std::shared_ptr<const ParsedText> m_parsed;
    mutable std::array<LayoutSlot, 3> m_layouts;
    mutable uint64_t m_layoutUses = 0;
    std::string m_text;
    float m_fontSize = 24;
    FontStyle m_style = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_rich = true;
    float m_lineSpacing = 1;
    Overflow m_hOverflow = Overflow::Wrap;
    bool m_bestFit = false;
    float m_minSize = 10;
};

// Draws the text of the same object again, offset, in the effect colour behind it.
class Shadow : public Component {
public:
    Color effectColor() const { return m_color; }
    void effectColor(Color c) { m_color = c; }
    Vec2 effectDistance() const { return m_distance; }
    void effectDistance(Vec2 d) { m_distance = d; }
    virtual std::vector<Vec2> Offsets() const { return {m_distance}; }

private:
    Color m_color{0, 0, 0, 0.5f};
    Vec2 m_distance{1, -1};
};

// Four offset copies: an outline.
class Outline : public Shadow {
public:
    std::vector<Vec2> Offsets() const override {
        Vec2 d = effectDistance();
        return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    }
};

// Clips its children to its rectangle. With showMaskGraphic off its own graphic is not drawn.
class Mask : public Component {
public:
    bool showMaskGraphic() const { return m_show; }
    void showMaskGraphic(bool v) { m_show = v; }

private:
    bool m_show = true;
};

// Clips its children to its rectangle (no graphic needed).
class RectMask2D : public Component {};

} // namespace engine
