#pragma once
// Small helpers shared by the daily screens (tasks, challenge, medals, statistics).
#include "app/UIKit.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/SFXMgr.h"

#include <string>

namespace DailyUi {

inline void Active(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* p = o.Get()) p->SetActive(on);
}
template <class T> void ActiveOf(const engine::Handle<T>& c, bool on) {
    if (T* p = c.Get()) p->Owner().SetActive(on);
}
inline void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* p = t.Get()) p->text(text);
}
inline void Sound(BasicSound s) {
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(s);
}
inline void Effect(EffectSound s) {
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Effect(s);
}
// The child's component, or null.
template <class T> T* ChildComponent(engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}
// The translated month title ("Month" + number).
inline std::string MonthTitle(int month) {
    return UIKit::Tr("Month" + std::to_string(month));
}

} // namespace DailyUi

namespace engine {
class Slider;
}

namespace DailyUi {
// A read-only progress bar (a slider with a green fill) centred at position under parent.
engine::Slider* AddBar(engine::SceneObject* parent, const std::string& name, engine::Vec2 position,
                       engine::Vec2 size);
} // namespace DailyUi
