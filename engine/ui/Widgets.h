/*
 * Declares the controls and the state they keep between calls. Button, Toggle, Slider and
 * InputField build on a shared pressable base that handles interactability, press tracking and
 * tinting; the scroll view and toggle group are plain components. Other objects are held through
 * Handle and looked up with Get() at each use, and the code tests the result for null before using
 * it. Settings that are public fields take effect when next read, while those behind setter
 * methods can update the visuals at once.
 */
#pragma once
// Interface controls: buttons, toggles and toggle groups, sliders, scroll views and text-input
// fields. Each reacts to the pointer through the event system.
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;
class Text;
class ToggleGroup;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return m_interactable; }
    void interactable(bool v);
    // Interactable, and no group above it forbids interaction.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return m_target.Get(); }
    void targetGraphic(Graphic* g);
    bool IsPressed() const { return m_pressed; }

    // Writing a colour does not repaint; it shows at the next UpdateTint, for instance on a press
    // or when the control is enabled.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Hooks for derived controls, called after the tint has been updated. PressEnded is not
    // guaranteed to follow PressStarted: disabling the control in mid-press drops the press
    // silently.
    virtual void PressStarted() {}
    virtual void PressEnded() {}
    void UpdateTint();

private:
    bool m_interactable = true;
    bool m_pressed = false;
    Handle<Graphic> m_target;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    // Press() called from code raises onClick alone, without the two press events.
    Event<> onPressStart; // the pointer went down on the button
    Event<> onPressEnd;   // the pointer came up again

    void OnPointerClick(PointerEventData& e) override;
    // A click as the event system would deliver it.
    void Press();

protected:
    void PressStarted() override;
    void PressEnded() override;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void isOn(bool v) { Set(v, true); }
    // Silences this toggle's own event only. Group members switched off as a result still raise
    // theirs.
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* group() const { return m_group.Get(); }
    void group(ToggleGroup* g);
    // The checkmark, shown while on.
    Graphic* graphic() const { return m_graphic.Get(); }
    void graphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool v, bool notify);
    void UpdateGraphic();
    bool m_isOn = false;
    Handle<ToggleGroup> m_group;
    Handle<Graphic> m_graphic;
};

class ToggleGroup : public Component {
public:
    // While false, an enabled toggle in the group cannot be turned off if it is the only one on;
    // turning another on is the way to change.
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* toggle);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    // Toggles that are on, in order of registration. The raw pointers are for immediate use, not
    // for keeping.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    // Toggles add themselves when enabled and leave when disabled, so the group does not act on
    // disabled ones. Registering twice keeps a single entry.
    std::vector<Handle<Toggle>> m_toggles;
};

class Slider : public Selectable, public IDragHandler {
public:
    Event<float> onValueChanged;
    // Changing a limit neither clamps m_value nor moves the fill or handle; that waits for a later
    // change of value.
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float value() const { return m_value; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void normalizedValue(float v);
    RectTransform* fillRect() const { return m_fill.Get(); }
    void fillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_handle.Get(); }
    void handleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Draws the starting value. Set skips values equal to m_value, so a slider left at its default
    // would otherwise keep the anchors it was laid out with.
    void OnStart() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    float m_value = 0;
    Handle<RectTransform> m_fill;
    Handle<RectTransform> m_handle;
};

class ScrollRect : public Component, public IDragHandler {
public:
    // Unrestricted ignores the bounds. Elastic lets a drag overshoot with resistance and eases
    // back after release. Clamped stops at the bound both in a drag and while coasting.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<Vec2> onValueChanged; // the normalised position after a change of the content's place

    RectTransform* content() const { return m_content.Get(); }
    void content(RectTransform* r) { m_content = Handle<RectTransform>(r); }
    // The visible area; the scroll view's own rectangle when not set.
    RectTransform* viewport() const;
    void viewport(RectTransform* r) { m_viewport = Handle<RectTransform>(r); }
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Larger values make the return to the bound slower; used only by Elastic.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the velocity left after one second of coasting: 1 would never slow down, 0 stops at
    // once.
    float decelerationRate = 0.135f;

    Vec2 velocity() const { return m_velocity; }
    // In units of anchored position per second. Without inertia, or during an elastic return, the
    // next update resets it to zero.
    void velocity(Vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    // 0 at the left/bottom, 1 at the right/top.
    Vec2 normalizedPosition();
    // Values outside 0 to 1 are not clamped here. onValueChanged follows from the next OnUpdate
    // that sees the new position.
    void normalizedPosition(Vec2 p);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void verticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float v);
    bool IsDragging() const { return m_dragging; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnUpdate() override;

private:
    // A box in the viewport's local space, which lets content and view be compared directly.
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ContentBounds();
    Bounds ViewBounds();
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentPosition(Vec2 p);
    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    Vec2 m_velocity;
    bool m_dragging = false;
    // Pointer and content positions at the start of a drag; OnDrag adds the pointer's total
    // movement to the latter.
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_prevPosition;
    // False until OnUpdate has recorded a first position, which prevents a velocity or change
    // event based on an unset m_prevPosition.
    bool m_hasPrev = false;
};

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
public:
    // Called for every typed character with the text so far and the insert position; returns
    // the character to insert, or 0 to refuse it.
    using OnValidateInput =
        std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // Applies to typed characters only; text assigned through text() is not passed to it.
    OnValidateInput onValidateInput;

    const std::string& text() const { return m_text; }
    void text(const std::string& t);
    // 0: no limit; otherwise the most characters the field takes.
    int characterLimit() const { return m_limit; }
    // Negative limits count as none. Text already in the field is not shortened by this call.
    void characterLimit(int n) { m_limit = n < 0 ? 0 : n; }
    Text* textComponent() const { return m_textComponent.Get(); }
    void textComponent(Text* t);
    Graphic* placeholder() const { return m_placeholder.Get(); }
    void placeholder(Graphic* g);
    bool isFocused() const { return m_focused; }
    // Does nothing while the field is not interactable.
    void ActivateInputField();
    void DeactivateInputField();

    // Typed text and keys as the event system hands them over.
    void ProcessTyping(const std::string& utf8);
    void ProcessBackspace();
    // Submitting just gives up the selection; onEndEdit is raised from OnDeselect, once per focus.
    void ProcessSubmit();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdate() override;

private:
    void Refresh();
    // UTF-8 without the caret. Editing decodes it to code points and encodes it back.
    std::string m_text;
    int m_limit = 0;
    bool m_focused = false;
    Handle<Text> m_textComponent;
    Handle<Graphic> m_placeholder;
};

} // namespace engine
