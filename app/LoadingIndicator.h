#pragma once
// The modal waiting overlay: a dark mask, a message and four suit icons that flip one after the
// other while the game waits for the network.
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

class LoadingIndicator : public engine::Component {
public:
    enum class Status { None = 0, Appearing = 1, Showing = 2, Disappearing = 3 };

    engine::Handle<engine::Image> m_maskImage;
    std::vector<engine::Handle<engine::Image>> m_imagesSuit;
    engine::Handle<engine::Text> m_textLoading;
    std::string m_loadingText;
    Status m_status = Status::None;

    // Opens the indicator if needed and sets its message; a second show only changes the message.
    static void Show(const std::string& text);
    // Stops the icons and closes the indicator at once; nothing when it is not open.
    static void Dismiss();
    // The id of icon i's loop.
    static std::string LoopId(size_t i) { return "LoadingIndicator_" + std::to_string(i); }

    void Show();

private:
    void Appear();
    void StartLoop();
};
