#pragma once
// The tutorial's narrator box: it types its text letter by letter and moves on when tapped. A new
// text while the box is open collapses the old one and types the new one.
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Button;
class Text;
} // namespace engine
class UITextTypeWriter;

class TextDialog : public engine::Component {
public:
    using NoArgsCallback = std::function<void()>;

    // Animation state names and their events.
    static constexpr const char* kAppear = "Appear";
    static constexpr const char* kSwitch = "Switch";
    static constexpr const char* kDisappear = "Disappear";

    engine::Handle<engine::Text> m_text;
    engine::Handle<engine::Animator> m_animator;
    engine::Handle<engine::Button> m_mainPanelButton;

    std::string content;
    NoArgsCallback nextCallback;
    NoArgsCallback textDoneCallback;

    static void ShowText(const std::string& text, NoArgsCallback next, NoArgsCallback textDone);
    // Closes the box at once; the flag is not used.
    static void Close(bool quitWithAnimation);

    // Animation events.
    void OnAppearFinished();
    void OnCollapseFinished();
    void OnDisappearFinished();
    // A tap on the box.
    void OnClickMainPanel();

    void OnCreate() override;

private:
    UITextTypeWriter* TypeWriter() const;
    void SetInteractable(bool on);
};
