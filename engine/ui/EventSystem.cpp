/*
 * Turns the state of button 0 and the typed keys held by InputService into calls on handler
 * components. A press raycasts once and remembers which objects take the press, the click and the
 * drag; later frames send their events to those remembered objects, not to whatever lies under the
 * pointer. The release ends the gesture and clears them. Selection is separate state that outlives
 * the gesture.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Input.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace engine {

EventSystem& EventSystem::Current() {
    return Runtime::Get().Service<EventSystem>();
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<SceneObject*> out;
    auto targets = BuildRaycastTargets();
    // Targets are stored topmost last, so walking backwards gives the topmost first; a target
    // whose graphic no longer resolves is skipped.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (g && it->Contains(screen)) out.push_back(&g->Owner());
    }
    return out;
}

SceneObject* EventSystem::Raycast(Vec2 screen) {
    auto targets = BuildRaycastTargets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (g && it->Contains(screen)) return &g->Owner();
    }
    return nullptr;
}

// Tells about the press, not about hovering: set when a press hits a graphic and kept until the
// release, even if the pointer slides off meanwhile.
bool EventSystem::IsPointerOverUI() {
    return Current().m_overUI;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = m_selected.Get();
    if (old == object) return;
    // Stored before the callbacks run, so a handler that asks for the selection already sees the
    // new one.
    m_selected = Handle<SceneObject>(object);
    if (old)
        for (Component* c : old->Components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c)) h->OnDeselect();
    if (object)
        for (Component* c : object->Components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c)) h->OnSelect();
}

void EventSystem::EarlyUpdate() {
    auto& in = Runtime::Get().Service<InputService>();
    // Keys and text for the focused field (none goes to the game while the platform holds the input).
    if (SceneObject* sel = in.heldByPlatform ? nullptr : m_selected.Get()) {
        if (auto* field = sel->GetComponent<InputField>(); field && field->isFocused()) {
            // Text goes in before Backspace and Return, so a submit in the same frame includes
            // what was just typed.
            if (!in.text.empty()) field->ProcessTyping(in.text);
            if (in.keysDown.count(KeyCode::Backspace)) field->ProcessBackspace();
            if (in.keysDown.count(KeyCode::Return)) field->ProcessSubmit();
        } else if (!sel->ActiveInHierarchy()) {
            SetSelectedGameObject(nullptr);
        }
    }
    bool down = in.downThisFrame[0], up = in.upThisFrame[0];
    bool moved = in.buttons[0] && (in.delta.x != 0 || in.delta.y != 0);
    if (!down && !up && !moved) return;

    Vec2 pos = in.position;
    m_data.position = pos;
    m_data.delta = in.delta;
    if (down) {
        SceneObject* hit = Raycast(pos);
        m_overUI = hit != nullptr;
        m_data = PointerEventData{};
        m_data.position = pos;
        m_data.pressPosition = pos;
        // Each search climbs from the hit object on its own, so press, click and drag may land on
        // three different objects. With no hit all three are null.
        auto* press = FindHandler<IPointerDownHandler>(hit);
        auto* click = FindHandler<IPointerClickHandler>(hit);
        auto* drag = FindHandler<IDragHandler>(hit);
        m_press =
            press ? Handle<SceneObject>(&dynamic_cast<Component*>(press)->Owner()) : Handle<SceneObject>();
        m_click =
            click ? Handle<SceneObject>(&dynamic_cast<Component*>(click)->Owner()) : Handle<SceneObject>();
        m_drag = drag ? Handle<SceneObject>(&dynamic_cast<Component*>(drag)->Owner()) : Handle<SceneObject>();
        // a press elsewhere ends the editing of the selected field
        if (SceneObject* sel = m_selected.Get(); sel && (!hit || (hit != sel && !hit->IsChildOf(sel))))
            SetSelectedGameObject(nullptr);
        m_data.pointerPress = m_press.Get();
        if (press) press->OnPointerDown(m_data);
        if (!in.buttons[0]) up = true; // released in the same frame by a cancel
    }
    if (moved && !down && m_drag) {
        if (!m_data.dragging) {
            Vec2 d = pos - m_data.pressPosition;
            // Measured from the press position, so slow movement adds up: an offset of (6, 8) has
            // length 10 and starts the drag at the default threshold.
            if (d.Length() >= pixelDragThreshold) {
                m_data.dragging = true;
                if (auto* h = FindHandler<IDragHandler>(m_drag.Get())) h->OnBeginDrag(m_data);
                // a drag of another object cancels the press and its click
                if (m_press && m_press.Get() != m_drag.Get()) {
                    // Sent now because the release will find m_press empty. When one object takes
                    // both press and drag, its click survives the drag.
                    if (auto* p = FindHandler<IPointerUpHandler>(m_press.Get())) p->OnPointerUp(m_data);
                    m_press.Reset();
                    m_click.Reset();
                }
            }
        }
        if (m_data.dragging)
            if (auto* h = FindHandler<IDragHandler>(m_drag.Get())) h->OnDrag(m_data);
    }
    if (up && !down) {
        // The order is end of drag, pointer up, click; dragging stays true throughout, so handlers
        // can tell that a drag came before.
        if (m_data.dragging)
            if (auto* h = FindHandler<IDragHandler>(m_drag.Get())) h->OnEndDrag(m_data);
        if (SceneObject* p = m_press.Get())
            if (auto* h = FindHandler<IPointerUpHandler>(p)) h->OnPointerUp(m_data);
        if (SceneObject* c = m_click.Get(); c && !in.canceled) {
            // A click needs the release to resolve to the same click handler's owner, so pressing
            // one child graphic and releasing over another still counts.
            SceneObject* hit = Raycast(pos);
            auto* release = FindHandler<IPointerClickHandler>(hit);
            if (release && &dynamic_cast<Component*>(release)->Owner() == c) release->OnPointerClick(m_data);
        }
        m_press.Reset();
        m_click.Reset();
        m_drag.Reset();
        m_data.dragging = false;
        m_overUI = false;
    }
}

} // namespace engine
