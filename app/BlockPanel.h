#pragma once
// The full-screen touch blocker of scene "game": while active it swallows every touch; a tap runs
// the callback set with the latest block request, at most once.
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
}

class BlockPanel : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Handle<engine::Button> m_buttonClickBlock;
    Action m_clickButtonCallback;

    void SetClickCallBack(Action callBack) { m_clickButtonCallback = std::move(callBack); }
    // Runs the callback if one is set and clears it.
    void OnClickBlock();

    void OnStart() override;
};
