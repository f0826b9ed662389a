#pragma once
// The device services outside the game's window: the clipboard and opening an address (a web page,
// a mail address) in the system's own program. A backend installs its handlers; without one the
// clipboard is kept in memory and opened addresses are remembered, as a headless run needs. And the
// process's free memory handed back to the system.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class System {
public:
    struct Handlers {
        std::function<void(const std::string&)> setClipboard;
        std::function<std::string()> getClipboard;
        std::function<bool(const std::string&)> openURL;
    };
    static void Install(Handlers handlers);

    static void SetClipboardText(const std::string& text);
    static std::string GetClipboardText();
    // Opens the address in the system's program for it; false when it could not be handed over.
    static bool OpenURL(const std::string& url);
    // The addresses opened since the last reset (tests and the headless dump).
    static const std::vector<std::string>& OpenedURLs();
    static void Reset();

    // Gives the free pages the allocator keeps back to the system (after large parts of the
    // world or of the drawing caches were freed); nothing where the allocator cannot.
    static void ReleaseFreeMemory();
};

} // namespace engine
