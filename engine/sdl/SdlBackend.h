#pragma once
// The window backend: an SDL2 window showing the frame's draw list, SDL2_ttf text in the DejaVu
// faces, SDL2_image for PNG, SDL2_mixer for sound, and the window's input.
//
// Without a GPU the window's own surface keeps the picture and the software renderer
// (SoftwareRenderer) redraws and presents only the rectangles that changed; with a GPU an
// accelerated SDL renderer (SdlRenderer) draws whole frames, and only frames that changed.
// Offscreen (no display needed): the software renderer on an SDL surface, which can be saved as PNG.
#include "engine/Application.h"
#include "engine/ui/DrawList.h"

#include <memory>
#include <string>

namespace engine {

class SdlRenderer;
class SoftwareRenderer;

class SdlBackend : public Backend {
public:
    struct Options {
        int width = 600;
        int height = 1000;
        bool offscreen = false; // render to a surface, no window
        std::string title = "Solitaire";
        bool audio = true;
    };

    SdlBackend();
    ~SdlBackend() override;
    // False (with a log line) when SDL cannot start; the caller may fall back to headless.
    bool Init(const Options& options);

    const char* Name() const override { return m_offscreen ? "sdl-offscreen" : "sdl"; }
    bool PumpEvents() override;
    void Present() override;
    bool PacesFrames() const override { return !m_offscreen; }
    int64_t UnchangedFrames() const override { return m_changes.UnchangedFrames(); }
    void WaitForEvents(double seconds) override;
    // Whether the last Present drew (false when the picture had not changed) and how many did.
    bool LastFrameDrawn() const { return m_changes.LastFrameDrawn(); }
    int64_t DrawnFrames() const { return m_changes.DrawnFrames(); }
    // Whether frames are drawn by the software renderer, in damaged rectangles only.
    bool DrawsDamageOnly() const;

    // Writes the last presented frame as PNG.
    bool SaveScreenshot(const std::string& path);
    const DrawList& LastDrawList() const { return m_last; }

    // Renders a draw list offscreen at its screen size and writes it as PNG (tools and tests).
    static bool RenderToPng(const DrawList& list, const std::string& path);

private:
    bool m_offscreen = false;
    bool m_inited = false;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    DrawList m_last;
    FrameChangeTracker m_changes;
};

} // namespace engine
