#pragma once
// Reveals a text one character at a time.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>

class UITextTypeWriter : public engine::Component {
public:
    using NoArgsCallback = std::function<void()>;

    NoArgsCallback textDoneCallback;
    engine::Handle<engine::Text> txt;
    std::string story;
    float m_typeInterval = 0.03f;

    void Reset(const std::string& text);
    void StartPlayText();
    void ShowDirectly();
    void CancelPlay();
    bool isShowing() const;

    void OnCreate() override;

private:
    engine::Routine Reveal(std::u32string text);
    engine::RoutineHandle m_reveal;
};
