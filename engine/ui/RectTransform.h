#pragma once
// The rectangle of an interface object under a canvas.
//
// Its size follows its anchors in the parent's rectangle plus its size delta; its anchored
// position is the pivot's offset from the anchor reference point. The object's own transform keeps
// the resulting local position, so moving the object (or tweening its local position) moves the
// rectangle, and a parent that changes size carries its children along their anchors.
#include "engine/Affine.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <array>

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vec2 anchorMin() const { return m_anchorMin; }
    void anchorMin(Vec2 v);
    Vec2 anchorMax() const { return m_anchorMax; }
    void anchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return m_pivot; }
    void pivot(Vec2 v);
    Vec2 anchoredPosition();
    void anchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void sizeDelta(Vec2 v);
    // Distance of the bottom-left corner from the anchor min / of the top-right corner from the anchor max.
    Vec2 offsetMin();
    void offsetMin(Vec2 v);
    Vec2 offsetMax();
    void offsetMax(Vec2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent with zero offsets.
    void StretchToParent();

    // The rectangle in its own local space (x, y from the pivot).
    Rect rect() const;
    Vec2 Size() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners();
    // Local point of this rectangle (pivot origin) under a screen point (pixels from the bottom left).
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local);
    bool ContainsScreenPoint(Vec2 screen);

    // Re-reads a move of the object and places it for the current parent rectangle.
    void Refresh();
    // Refresh of every rectangle below this one.
    void RefreshChildren();

    // The parent's rectangle (or, for a canvas root, the canvas) and this rectangle's reference point in it.
    Rect ParentRect() const;
    Vec2 AnchorReference() const;
    static RectTransform* Of(const SceneObject* object);
    // A new object under `parent` holding a rectangle with these anchors, size and position.
    static SceneObject* CreateObject(const std::string& name, SceneObject* parent, Vec2 anchorMin,
                                     Vec2 anchorMax, Vec2 position, Vec2 size);
    // Forgets the sizes worked out so far (a canvas or its scaler changed).
    static void InvalidateAll() { ++s_generation; }

private:
    void Sync();
    void Apply();
    void Changed(); // after a change of anchors, pivot or size

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_written{};
    bool m_hasWritten = false;
    // The size is worked out again only after a change of some rectangle, the screen or the parent.
    static inline uint64_t s_generation = 1;
    mutable uint64_t m_sizeGeneration = 0;
    mutable uint64_t m_sizeScreen = 0;
    mutable const SceneObject* m_sizeParent = nullptr;
    mutable Vec2 m_size{};
};

} // namespace engine
