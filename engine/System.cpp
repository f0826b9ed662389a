/*
 * Routes clipboard and address calls through one process-wide state, calling the installed handler
 * where there is one and otherwise falling back on the stored copy or list.
 */
#include "engine/System.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Log.h"

namespace engine {

namespace {
struct State {
    System::Handlers handlers;
    std::string clipboard;
    std::vector<std::string> opened;
};
State& TheState() {
    static State s;
    return s;
}
} // namespace

void System::Install(Handlers handlers) {
    TheState().handlers = std::move(handlers);
}

void System::SetClipboardText(const std::string& text) {
    // The copy is kept even with a handler set, so a read without a getClipboard handler still
    // returns this text.
    TheState().clipboard = text;
    if (TheState().handlers.setClipboard) TheState().handlers.setClipboard(text);
}

std::string System::GetClipboardText() {
    if (TheState().handlers.getClipboard) return TheState().handlers.getClipboard();
    return TheState().clipboard;
}

bool System::OpenURL(const std::string& url) {
    TheState().opened.push_back(url);
    Log::Info("system", "open " + url);
    if (TheState().handlers.openURL) return TheState().handlers.openURL(url);
    return true;
}

const std::vector<std::string>& System::OpenedURLs() {
    return TheState().opened;
}

void System::Reset() {
    // The installed handlers stay; a reset empties just what was recorded.
    TheState().clipboard.clear();
    TheState().opened.clear();
}

void System::ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine
