#pragma once
// The canvas: the root of an interface tree, its screen-size scaler and group alpha.
//
// A root canvas (no canvas above it) takes the scaler's size for the current screen and places
// itself in front of the main camera, so that canvas objects and world objects share one world
// space. A nested canvas that overrides sorting draws its tree at its own sorting layer and order.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sorting.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine {

class Canvas : public Component {
public:
    Canvas() { RectTransform::InvalidateAll(); } // the object's rectangle now follows the canvas
    void OnCreate() override;                    // makes sure the interface events run
    void OnDestroy() override;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Canvas units; for a nested canvas, the root canvas's size.
    Vec2 Size() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;

    bool overrideSorting() const { return m_overrideSorting; }
    void overrideSorting(bool v) { m_overrideSorting = v; }
    const std::string& sortingLayerName() const { return m_sortingLayer; }
    void sortingLayerName(const std::string& name) { m_sortingLayer = name; }
    int sortingOrder() const { return m_sortingOrder; }
    void sortingOrder(int order) { m_sortingOrder = order; }
    SortKey GetSortKey() const { return {SortingLayers::IndexOf(m_sortingLayer), m_sortingOrder}; }

    // Puts the root canvas in front of the camera with its current scale (done before every draw).
    void UpdateRootTransform();
    // Lays out every root canvas now (rectangles, layout groups).
    static void ForceUpdateCanvases();

    // Creates a root canvas object with a scaler (reference resolution, match weight).
    static SceneObject* CreateRoot(const std::string& name = "Canvas", Vec2 referenceResolution = {640, 1066},
                                   float matchWidthOrHeight = 0);

private:
    bool m_overrideSorting = false;
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return m_mode; }
    void uiScaleMode(ScaleMode m) {
        m_mode = m;
        RectTransform::InvalidateAll();
    }
    Vec2 referenceResolution() const { return m_reference; }
    void referenceResolution(Vec2 r) {
        m_reference = r;
        RectTransform::InvalidateAll();
    }
    // 0 matches the width, 1 the height, between blends (logarithmically).
    float matchWidthOrHeight() const { return m_match; }
    void matchWidthOrHeight(float m) {
        m_match = m < 0 ? 0 : (m > 1 ? 1 : m);
        RectTransform::InvalidateAll();
    }
    float scaleFactor() const { return m_scaleFactor; }
    void scaleFactor(float f) {
        m_scaleFactor = f > 0 ? f : 1;
        RectTransform::InvalidateAll();
    }

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFor(Vec2 screen) const;

private:
    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_reference{640, 1066};
    float m_match = 0;
    float m_scaleFactor = 1;
};

// Multiplies the alpha of its whole tree and can switch off its interaction.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void alpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return m_interactable; }
    void interactable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void blocksRaycasts(bool v) { m_blocksRaycasts = v; }
    bool ignoreParentGroups() const { return m_ignoreParent; }
    void ignoreParentGroups(bool v) { m_ignoreParent = v; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParent = false;
};

} // namespace engine
