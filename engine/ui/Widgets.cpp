/*
 * Turns pointer, selection and typing calls into widget state, then shows that state through
 * tints, enabled flags, anchors or text. Toggles and sliders funnel changes through a Set routine
 * that drops unchanged values, stores the new one, refreshes the visuals and only then raises the
 * event, so listeners see finished state. The scroll view works in its viewport's local space:
 * dragging places the content directly, while the per-frame update coasts, springs back, measures
 * velocity and reports movement. Text focus follows the event system's selection, and losing it
 * raises the end-of-edit event.
 */
#include "engine/ui/Widgets.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Unicode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- Selectable ----

void Selectable::interactable(bool v) {
    m_interactable = v;
    // The press is dropped without PressEnded; the later pointer-up finds m_pressed false and
    // returns early.
    if (!v) m_pressed = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    // The walk starts at the control's own object, so a CanvasGroup beside it counts too. A group
    // with ignoreParentGroups still has its own flag tested before it ends the walk.
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            if (!g->interactable()) return false;
            if (g->ignoreParentGroups()) break;
        }
    }
    return true;
}

void Selectable::targetGraphic(Graphic* g) {
    m_target = Handle<Graphic>(g);
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = m_target.Get();
    if (!g) return;
    // Disabled wins over pressed, so a control blocked by a group in mid-press shows disabledColor
    // once this runs.
    if (!IsInteractable())
        g->tint(disabledColor);
    else if (m_pressed)
        g->tint(pressedColor);
    else
        g->tint(normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    UpdateTint();
    PressStarted();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Only a press that OnPointerDown accepted is ended here. Interactability is not asked again,
    // so a press still gets its PressEnded if a group has blocked the control meanwhile.
    if (!m_pressed) return;
    m_pressed = false;
    UpdateTint();
    PressEnded();
}

void Selectable::OnEnable() {
    UpdateTint();
}
void Selectable::OnDisable() {
    m_pressed = false;
    UpdateTint();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::PressStarted() {
    onPressStart.Invoke();
}
void Button::PressEnded() {
    onPressEnd.Invoke();
}

// ---- Toggle ----

void Toggle::group(ToggleGroup* g) {
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(this);
    m_group = Handle<ToggleGroup>(g);
    // A disabled toggle only remembers the group; OnEnable registers it later. An enabled one that
    // is already on turns the other members off at once.
    if (g && IsActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (m_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::graphic(Graphic* g) {
    m_graphic = Handle<Graphic>(g);
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::Set(bool v, bool notify) {
    if (m_isOn == v) return;
    ToggleGroup* g = m_group.Get();
    if (g && !v && !g->allowSwitchOff && IsActiveAndEnabled()) {
        // a group without switch-off keeps one toggle on: turning the on one off is refused
        bool othersOn = false;
        // Example: with A as the only toggle on, A's list holds just A, othersOn stays false and
        // the change is refused. If B is on as well, A may go off.
        for (Toggle* t : g->ActiveToggles())
            if (t != this) othersOn = true;
        if (!othersOn) return;
    }
    m_isOn = v;
    // m_isOn is already true here, and the group switches the others off first. Going from A to B
    // therefore raises A's event with false before B's event with true.
    if (v && g && IsActiveAndEnabled()) g->NotifyToggleOn(this);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    isOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.Get()) g->RegisterToggle(this);
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    // Does nothing when OnDisable has already removed the toggle, since erasing an absent entry
    // leaves the list as it is.
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& h : m_toggles)
        if (h.Get() == t) return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Handles whose toggle is gone are swept out in the same pass.
    std::erase_if(m_toggles, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Works on a copy because the listeners invoked below may register or unregister toggles,
    // which would invalidate iteration over m_toggles.
    auto toggles = m_toggles;
    for (auto& h : toggles) {
        Toggle* t = h.Get();
        if (!t || t == on || !t->m_isOn) continue;
        // Written directly instead of through Set, so neither the refusal to switch off nor
        // another group notification comes into play.
        t->m_isOn = false;
        t->UpdateGraphic();
        t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : m_toggles)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    // Lifted for the loop, because Set would otherwise refuse to turn off the last toggle that is
    // on. The previous setting is put back afterwards.
    allowSwitchOff = true;
    for (auto& h : std::vector<Handle<Toggle>>(m_toggles))
        if (Toggle* t = h.Get()) t->isOn(false);
    allowSwitchOff = keep;
}

// ---- Slider ----

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    if (maxValue == minValue) return 0;
    return (m_value - minValue) / (maxValue - minValue);
}

void Slider::normalizedValue(float v) {
    // A reversed range works too: with minValue 10 and maxValue 0, 0.25 gives 10 + (0 - 10) * 0.25
    // = 7.5.
    value(minValue + (maxValue - minValue) * std::clamp(v, 0.f, 1.f));
}

void Slider::fillRect(RectTransform* r) {
    m_fill = Handle<RectTransform>(r);
    UpdateVisuals();
}
void Slider::handleRect(RectTransform* r) {
    m_handle = Handle<RectTransform>(r);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its lower bound first, so the limits are sorted in case minValue is above
    // maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == m_value) return;
    m_value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    // The fill spans from the left edge of its parent to the value, and the handle's two
    // horizontal anchors meet at the value. Vertical anchors are kept as they were laid out.
    if (RectTransform* f = m_fill.Get()) f->SetAnchors({0, f->anchorMin().y}, {nv, f->anchorMax().y});
    if (RectTransform* h = m_handle.Get()) h->SetAnchors({nv, h->anchorMin().y}, {nv, h->anchorMax().y});
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    // The fill's anchors are fractions of its parent, so measuring the pointer in that parent puts
    // the fill's edge under the pointer. Without a fill the slider's own rectangle serves.
    if (RectTransform* f = m_fill.Get()) area = RectTransform::Of(f->Owner().Parent());
    if (!area) area = Owner().GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local;
    area->ScreenPointToLocalPoint(screen, local);
    Rect r = area->rect();
    if (r.width <= 0) return;
    // Local x counts from the pivot, so the left edge r.x is subtracted first. With r.x = -100 and
    // width 200, a pointer at local x 50 gives 150 / 200 = 0.75.
    normalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base class may have refused the press and reports nothing back, so the check is repeated
    // before the value jumps to the pointer.
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

// ---- ScrollRect ----

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return Owner().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    auto corners = c->GetWorldCorners();
    // Inverted extremes, so the first corner replaces both. Taking all four corners keeps the box
    // right for content that is scaled or rotated against the viewport.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& w : corners) {
        Vec3 l = v->Owner().InverseTransformPoint(w);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    // a content smaller than the view is treated as filling it, around its pivot
    Bounds view = ViewBounds();
    Vec2 vs = view.max - view.min, cs = b.max - b.min;
    Vec2 pv = c->pivot();
    // Example for the vertical case below: a view 400 high, content 300 high and pivot y 1 give ey
    // = 100, all of it added at the bottom, so the top edge stays where it is.
    if (cs.x < vs.x) {
        float ex = vs.x - cs.x;
        b.min.x -= ex * pv.x;
        b.max.x += ex * (1 - pv.x);
    }
    if (cs.y < vs.y) {
        float ey = vs.y - cs.y;
        b.min.y -= ey * pv.y;
        b.max.y += ey * (1 - pv.y);
    }
    return b;
}

// Returns the correction that closes a gap between content and view once the content has moved by
// delta; zero means no gap. With the view's top at 200 and the content's top at 150 after the
// move, offset.y is 50. A disabled axis gets no correction.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    if (movementType == MovementType::Unrestricted) return {};
    Bounds c = ContentBounds(), v = ViewBounds();
    Vec2 offset;
    if (horizontal) {
        float mn = c.min.x + delta.x, mx = c.max.x + delta.x;
        if (mn > v.min.x)
            offset.x = v.min.x - mn;
        else if (mx < v.max.x)
            offset.x = v.max.x - mx;
    }
    if (vertical) {
        float mn = c.min.y + delta.y, mx = c.max.y + delta.y;
        if (mx < v.max.y)
            offset.y = v.max.y - mx;
        else if (mn > v.min.y)
            offset.y = v.min.y - mn;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    // A disabled axis keeps its current coordinate, whatever the caller worked out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) c->anchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() {
    Bounds c = ContentBounds(), v = ViewBounds();
    auto axis = [](float cmin, float cmax, float vmin, float vmax) {
        float range = (cmax - cmin) - (vmax - vmin);
        // With nothing to scroll the division is meaningless, so the answer is just one end or the
        // other.
        if (range <= 0.0001f) return vmin > cmin + 0.001f ? 1.f : 0.f;
        // Example: content from -600 to 200 in a view from -200 to 200 has range 400, and (-200 +
        // 600) / 400 = 1, the top.
        return (vmin - cmin) / range;
    };
    return {axis(c.min.x, c.max.x, v.min.x, v.max.x), axis(c.min.y, c.max.y, v.min.y, v.max.y)};
}

void ScrollRect::normalizedPosition(Vec2 p) {
    horizontalNormalizedPosition(p.x);
    verticalNormalizedPosition(p.y);
}

void ScrollRect::verticalNormalizedPosition(float value) {
    RectTransform* ct = content();
    if (!ct) return;
    Bounds c = ContentBounds(), v = ViewBounds();
    float range = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    // Inverse of the reading formula: for value 1, range 400 and a view bottom of -200, the
    // content's bottom must be at -600. The difference d is then added to the anchored position.
    // This bypasses SetContentPosition, so it also moves an axis that dragging may not.
    float newMin = v.min.y - value * range;
    float d = newMin - c.min.y;
    if (std::fabs(d) < 0.0001f) return;
    Vec2 ap = ct->anchoredPosition();
    ct->anchoredPosition({ap.x, ap.y + d});
}

void ScrollRect::horizontalNormalizedPosition(float value) {
    RectTransform* ct = content();
    if (!ct) return;
    Bounds c = ContentBounds(), v = ViewBounds();
    float range = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    float newMin = v.min.x - value * range;
    float d = newMin - c.min.x;
    if (std::fabs(d) < 0.0001f) return;
    Vec2 ap = ct->anchoredPosition();
    ct->anchoredPosition({ap.x + d, ap.y});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewport();
    if (!v || !content()) return;
    // Catching the content stops any coasting; the speed is measured afresh during the drag.
    m_velocity = {};
    m_dragging = true;
    v->ScreenPointToLocalPoint(e.pressPosition,
                               m_pointerStart); // the content follows the finger from the press
    m_contentStart = content()->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewport();
    RectTransform* c = content();
    if (!m_dragging || !v || !c) return;
    Vec2 local;
    v->ScreenPointToLocalPoint(e.position, local);
    // Computed from the start of the drag, not from the last event, so corrections made at a bound
    // do not add up and the content stays tied to the finger.
    Vec2 pos = m_contentStart + (local - m_pointerStart);
    Vec2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos = pos + offset;
    if (movementType == MovementType::Elastic) {
        Bounds vb = ViewBounds();
        auto rubber = [](float overStretch, float viewSize) {
            // The result grows with the overshoot but stays below viewSize. Pulling 100 past the
            // bound of a 400 view gives (1 - 1 / 1.1375) * 400, about 48.
            return (1 - 1 / ((std::fabs(overStretch) * 0.55f / viewSize) + 1)) * viewSize *
                   (overStretch < 0 ? -1 : 1);
        };
        // pos already sits exactly on the bound after adding offset; subtracting the damped amount
        // lets it overshoot in the direction of the pull.
        if (offset.x != 0) pos.x = pos.x - rubber(offset.x, vb.max.x - vb.min.x);
        if (offset.y != 0) pos.y = pos.y - rubber(offset.y, vb.max.y - vb.min.y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = static_cast<float>(Time::UnscaledDeltaTime());
    Vec2 pos = c->anchoredPosition();
    if (!m_dragging && dt > 0) {
        Vec2 offset = CalculateOffset({});
        if (offset.x != 0 || offset.y != 0 || m_velocity.x != 0 || m_velocity.y != 0) {
            Vec2 next = pos;
            for (int axis = 0; axis < 2; ++axis) {
                float& p = axis == 0 ? next.x : next.y;
                float& vel = axis == 0 ? m_velocity.x : m_velocity.y;
                float off = axis == 0 ? offset.x : offset.y;
                if (movementType == MovementType::Elastic && off != 0) {
                    // ease back towards the bound
                    float k = std::min(1.f, dt / std::max(0.0001f, elasticity) * 0.5f);
                    p += off * k;
                    // Less than half a unit is left, so the rest of the offset is added at once
                    // and the easing ends instead of creeping on.
                    if (std::fabs(off) < 0.5f) p += off * (1 - k);
                    vel = 0;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // a speed of 1000 is 135 after one second.
                    vel *= std::pow(decelerationRate, dt);
                    if (std::fabs(vel) < 1) vel = 0;
                    p += vel * dt;
                } else {
                    vel = 0;
                }
            }
            // Must come before the content is moved, because CalculateOffset adds the delta to the
            // bounds as they are now.
            if (movementType == MovementType::Clamped) next = next + CalculateOffset(next - pos);
            SetContentPosition(next);
            pos = c->anchoredPosition();
        }
    }
    if (m_dragging && inertia && dt > 0 && m_hasPrev) {
        Vec2 v = (pos - m_prevPosition) * (1 / dt);
        // Smooths the measured speed: at dt 0.02 the newest sample weighs 0.2. The result is what
        // the content coasts with after release.
        m_velocity = m_velocity + (v - m_velocity) * std::min(1.f, dt * 10);
    }
    // Comparing positions also catches moves made by the normalised setters or other code. The
    // first pass only records the position and raises nothing.
    if (!m_hasPrev || pos.x != m_prevPosition.x || pos.y != m_prevPosition.y) {
        bool first = !m_hasPrev;
        m_prevPosition = pos;
        m_hasPrev = true;
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

// ---- InputField ----

void InputField::text(const std::string& t) {
    if (t == m_text) return;
    m_text = t;
    if (m_limit > 0) {
        std::u32string u = DecodeUtf8(m_text);
        // The limit counts code points, not bytes: "héllo" with limit 3 becomes "hél", which is
        // four bytes.
        if (static_cast<int>(u.size()) > m_limit) m_text = EncodeUtf8(u.substr(0, m_limit));
    }
    Refresh();
    onValueChanged.Invoke(m_text);
}

void InputField::textComponent(Text* t) {
    m_textComponent = Handle<Text>(t);
    Refresh();
}
void InputField::placeholder(Graphic* g) {
    m_placeholder = Handle<Graphic>(g);
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = m_textComponent.Get()) {
        // The caret shows in the first half of each second and exists only in the displayed
        // string, never in m_text.
        bool caret = m_focused && std::fmod(Time::RealTime(), 1.0) < 0.5;
        t->supportRichText(false);
        t->text(caret ? m_text + "|" : m_text);
    }
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty() && !m_focused);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // Only asks for selection; m_focused itself is set in OnSelect.
    EventSystem::Current().SetSelectedGameObject(&Owner());
}

void InputField::DeactivateInputField() {
    // Clears the selection only when this field holds it, so another object's selection is not
    // lost.
    if (EventSystem::Current().currentSelectedGameObject() == &Owner())
        EventSystem::Current().SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() {
    m_focused = true;
    Refresh();
}

void InputField::OnDeselect() {
    if (!m_focused) return;
    m_focused = false;
    Refresh();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::ProcessTyping(const std::string& utf8) {
    if (!m_focused) return;
    std::u32string current = DecodeUtf8(m_text);
    bool changed = false;
    for (char32_t ch : DecodeUtf8(utf8)) {
        if (ch == '\n' || ch == '\r') continue;
        // Tested per character, so a long paste is cut at the limit and the part before it is
        // kept.
        if (m_limit > 0 && static_cast<int>(current.size()) >= m_limit) break;
        if (onValidateInput) {
            // Text is only ever appended, so the insert position passed is the current length.
            ch = onValidateInput(EncodeUtf8(current), static_cast<int>(current.size()), ch);
            if (ch == 0) continue;
        }
        current.push_back(ch);
        changed = true;
    }
    if (!changed) return;
    m_text = EncodeUtf8(current);
    Refresh();
    // Raised once per call, however many characters were taken.
    onValueChanged.Invoke(m_text);
}

void InputField::ProcessBackspace() {
    if (!m_focused || m_text.empty()) return;
    std::u32string current = DecodeUtf8(m_text);
    // Removes one whole code point, so a multi-byte character is not split.
    current.pop_back();
    m_text = EncodeUtf8(current);
    Refresh();
    onValueChanged.Invoke(m_text);
}

void InputField::ProcessSubmit() {
    DeactivateInputField();
}

void InputField::OnUpdate() {
    // Refreshing every frame while focused is what makes the caret blink.
    if (m_focused) Refresh();
}

} // namespace engine
