#pragma once
// The backend without a window: frames run as fast as they can on a fixed 60 Hz clock. It keeps
// the last frame's draw list, so tests and tools can read what a person would see, and measures
// text with the font files the SDL backend draws with.
#include "engine/Application.h"
#include "engine/ui/DrawList.h"

#include <string>

namespace engine {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    const char* Name() const override { return "headless"; }
    void Present() override;
    int64_t UnchangedFrames() const override { return m_changes.UnchangedFrames(); }
    // Whether the last frame's picture differed from the one before (what a window would draw)
    // and how many frames drew; only while capturing.
    bool LastFrameDrawn() const { return m_changes.LastFrameDrawn(); }
    int64_t DrawnFrames() const { return m_changes.DrawnFrames(); }

    // Whether Present builds the draw list (on by default).
    void SetCapture(bool capture) { m_capture = capture; }
    const DrawList& LastDrawList() const { return m_last; }
    // Objects, texts and controls of the last frame with their screen rectangles.
    std::string Dump() const { return m_last.Dump(); }

private:
    bool m_capture = true;
    DrawList m_last;
    FrameChangeTracker m_changes;
};

} // namespace engine
