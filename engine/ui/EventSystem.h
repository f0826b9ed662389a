#pragma once
// Interface events: each frame the pointer is cast against the canvas graphics (topmost first)
// and the press, release, click, drag and scroll go to the nearest handler on the hit object or
// its parents. Text typed goes to the selected input field.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <vector>

namespace engine {

class Graphic;

struct PointerEventData {
    Vec2 position; // screen pixels, origin bottom left
    Vec2 delta;
    Vec2 pressPosition;
    int button = 0;
    SceneObject* pointerPress = nullptr;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData&) {}
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

class EventSystem : public RuntimeService {
public:
    static EventSystem& Current();

    // Objects of the canvas graphics under the screen point, topmost first.
    static std::vector<SceneObject*> RaycastAll(Vec2 screen);
    static SceneObject* Raycast(Vec2 screen);
    static bool IsPointerOverUI();

    // The selected object (a focused input field); null for none.
    SceneObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(SceneObject* object);

    // Movement in pixels before a press becomes a drag.
    float pixelDragThreshold = 10;

    void EarlyUpdate() override;
    int Order() const override { return -50; }

private:
    Handle<SceneObject> m_press;
    Handle<SceneObject> m_click;
    Handle<SceneObject> m_drag;
    Handle<SceneObject> m_selected;
    PointerEventData m_data;
    bool m_overUI = false;
};

// The nearest component of type T on the object or its parents that is active and enabled.
template <class T> T* FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        for (Component* c : o->Components())
            if (auto* t = dynamic_cast<T*>(c); t && c->IsActiveAndEnabled()) return t;
    return nullptr;
}

} // namespace engine
