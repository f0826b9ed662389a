#include "framework/UITextTypeWriter.h"

#include "engine/Unicode.h"

void UITextTypeWriter::OnCreate() {
    txt = engine::Handle<engine::Text>(Owner().GetComponent<engine::Text>());
    if (engine::Text* t = txt.Get()) {
        story = t->text();
        t->text("");
    }
}

void UITextTypeWriter::Reset(const std::string& text) {
    CancelPlay();
    story = text;
    if (engine::Text* t = txt.Get()) t->text("");
}

engine::Routine UITextTypeWriter::Reveal(std::u32string text) {
    std::string shown;
    for (char32_t c : text) {
        engine::AppendUtf8(shown, c);
        if (engine::Text* t = txt.Get()) t->text(shown);
        co_await engine::WaitSeconds(m_typeInterval);
    }
    if (auto cb = textDoneCallback) cb();
}

void UITextTypeWriter::StartPlayText() {
    CancelPlay();
    m_reveal = StartRoutine(Reveal(engine::DecodeUtf8(story)));
}

void UITextTypeWriter::ShowDirectly() {
    CancelPlay();
    if (engine::Text* t = txt.Get()) t->text(story);
    if (auto cb = textDoneCallback) cb();
}

void UITextTypeWriter::CancelPlay() {
    m_reveal.Stop();
}

bool UITextTypeWriter::isShowing() const {
    engine::Text* t = txt.Get();
    return (t ? t->text().size() : 0) != story.size();
}
