#include "engine/sdl/SdlBackend.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/System.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SoftwareRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine {

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr; // accelerated: whole frames
    SDL_Surface* surface = nullptr;   // offscreen target, or the picture of a window whose own
                                      // surface the software renderer cannot draw on
    std::unique_ptr<SdlRenderer> draw;
    std::unique_ptr<SoftwareRenderer> soft;
    bool presentAll = true; // the window lost its picture: show all of the surface again
    std::shared_ptr<SdlAudioDevice> audio;

    // Where the software renderer draws: the offscreen surface, else the window's own surface
    // (or the stand-in surface of the window's size, copied to it when presented).
    SDL_Surface* SoftTarget() {
        if (!window) return surface;
        SDL_Surface* own = SDL_GetWindowSurface(window);
        if (!own) return nullptr;
        if (SoftwareRenderer::CanDrawOn(own)) {
            if (surface) SDL_FreeSurface(surface);
            surface = nullptr;
            return own;
        }
        if (!surface || surface->w != own->w || surface->h != own->h) {
            if (surface) SDL_FreeSurface(surface);
            surface = SDL_CreateRGBSurfaceWithFormat(0, own->w, own->h, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        return surface;
    }
    // Shows the rectangles drawn on the window.
    void PresentSoft(const std::vector<PixelRect>& drawn) {
        SDL_Surface* own = SDL_GetWindowSurface(window);
        if (!own) return;
        std::vector<SDL_Rect> rects;
        if (presentAll) {
            rects.push_back({0, 0, own->w, own->h});
        } else {
            for (const PixelRect& r : drawn)
                rects.push_back({r.x0, r.y0, r.Width(), r.Height()});
        }
        if (rects.empty()) return;
        if (surface)
            for (SDL_Rect r : rects) {
                SDL_Rect to = r;
                SDL_BlitSurface(surface, &r, own, &to);
            }
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
        presentAll = false;
    }

    ~Impl() {
        draw.reset();
        soft.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
};

namespace {
bool g_sdlUp = false;

bool StartSdl(bool video) {
    if (!g_sdlUp) {
        if (SDL_Init(0) != 0) return false;
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() != 0) return false;
        g_sdlUp = true;
    }
    if (video && !SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    }
    return true;
}

bool SavePng(SDL_Surface* surface, const std::string& path) {
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("sdl", "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Vec2 ToScreen(int x, int y, int windowW, int windowH) {
    // window points to screen pixels (the drawable may be larger on high-density displays)
    float sx = windowW > 0 ? static_cast<float>(Screen::Width()) / windowW : 1;
    float sy = windowH > 0 ? static_cast<float>(Screen::Height()) / windowH : 1;
    return {x * sx, Screen::Height() - y * sy};
}
// A display without a GPU render node (a virtual display, a remote session) gets Mesa's software
// GL for an accelerated renderer: about 100 ms more to start, 55 MiB of code generator in memory
// and a whole frame drawn each time, where the software renderer draws only what changed.
// SDL_RENDER_DRIVER, when set, still decides.
bool PreferSoftwareRenderer() {
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    if (chosen && *chosen) return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
}
} // namespace

SdlBackend::SdlBackend() : m_impl(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
    if (m_impl && m_impl->audio) Audio::SetDevice(nullptr);
    m_impl.reset();
}

bool SdlBackend::Init(const Options& o) {
    m_offscreen = o.offscreen;
    if (!StartSdl(!o.offscreen)) {
        Log::Error("sdl", std::string("SDL cannot start: ") + SDL_GetError());
        return false;
    }
    if (!o.offscreen) {
        // Without a display SDL falls back to a video driver whose windows nobody can see: no window
        // then, rather than a game running unseen.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy") {
            Log::Error("sdl", "no display to open a window on (video driver \"" + name + "\")");
            return false;
        }
    }
    if (o.offscreen) {
        // a format the software renderer draws on directly
        m_impl->surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!m_impl->surface) {
            Log::Error("sdl", std::string("no offscreen surface: ") + SDL_GetError());
            return false;
        }
        m_impl->soft = std::make_unique<SoftwareRenderer>();
        Screen::SetSize(o.width, o.height);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        bool software = PreferSoftwareRenderer();
        // the window's own surface, not a GL texture behind it
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Hidden until its renderer exists: making a GL renderer may replace the window with a new
        // one, and only the final window is ever mapped.
        m_impl->window =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                             o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!m_impl->window) {
            Log::Error("sdl", std::string("no window: ") + SDL_GetError());
            return false;
        }
        if (!software)
            m_impl->renderer =
                SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (m_impl->renderer) {
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(m_impl->renderer, &info) == 0 && info.name)
                Log::Info("sdl", std::string("renderer: ") + info.name);
        } else {
            // The window's own surface keeps the picture between frames, so only what changed is
            // drawn and shown.
            m_impl->soft = std::make_unique<SoftwareRenderer>();
            Log::Info("sdl", "renderer: software, on the window's surface");
        }
        SDL_ShowWindow(m_impl->window);
        int w = 0, h = 0;
        if (m_impl->renderer) {
            SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
        } else if (SDL_Surface* target = m_impl->SoftTarget()) {
            w = target->w;
            h = target->h;
        } else {
            Log::Error("sdl", std::string("no window surface: ") + SDL_GetError());
            return false;
        }
        Screen::SetSize(w, h);
        SDL_StartTextInput();
        System::Handlers system;
        system.setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
        system.getClipboard = [] {
            char* text = SDL_GetClipboardText();
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        };
        system.openURL = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
        System::Install(std::move(system));
    }
    if (m_impl->renderer) m_impl->draw = std::make_unique<SdlRenderer>(m_impl->renderer);
    if (o.audio) {
        m_impl->audio = SdlAudioDevice::Open();
        if (m_impl->audio) Audio::SetDevice(m_impl->audio);
    }
    Runtime::Get().SetTimeSource(std::make_unique<SteadyTimeSource>());
    m_inited = true;
    return true;
}

bool SdlBackend::PumpEvents() {
    if (!m_inited || m_offscreen) return true;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_impl->window, &ww, &wh);
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            keepRunning = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectPointerDown(ToScreen(e.button.x, e.button.y, ww, wh),
                                     e.button.button == SDL_BUTTON_LEFT    ? 0
                                     : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                           : 2);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectPointerUp(ToScreen(e.button.x, e.button.y, ww, wh),
                                   e.button.button == SDL_BUTTON_LEFT    ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectPointerMove(ToScreen(e.motion.x, e.motion.y, ww, wh));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            Vec2 p{e.tfinger.x * Screen::Width(), (1 - e.tfinger.y) * Screen::Height()};
            if (e.type == SDL_FINGERDOWN)
                Input::InjectPointerDown(p);
            else if (e.type == SDL_FINGERUP)
                Input::InjectPointerUp(p);
            else
                Input::InjectPointerMove(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat && e.type == SDL_KEYDOWN && e.key.keysym.sym != SDLK_BACKSPACE) break;
            KeyCode k;
            switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                k = KeyCode::Escape;
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                k = KeyCode::Return;
                break;
            case SDLK_BACKSPACE:
                k = KeyCode::Backspace;
                break;
            case SDLK_DELETE:
                k = KeyCode::Delete;
                break;
            case SDLK_LEFT:
                k = KeyCode::Left;
                break;
            case SDLK_RIGHT:
                k = KeyCode::Right;
                break;
            case SDLK_UP:
                k = KeyCode::Up;
                break;
            case SDLK_DOWN:
                k = KeyCode::Down;
                break;
            case SDLK_SPACE:
                k = KeyCode::Space;
                break;
            case SDLK_TAB:
                k = KeyCode::Tab;
                break;
            default:
                continue;
            }
            if (e.type == SDL_KEYDOWN) {
                if (e.key.repeat) Input::InjectKeyUp(k);
                Input::InjectKeyDown(k);
            } else {
                Input::InjectKeyUp(k);
            }
            break;
        }
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                if (m_impl->renderer) {
                    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
                } else if (SDL_Surface* target = m_impl->SoftTarget()) {
                    w = target->w;
                    h = target->h;
                }
                Screen::SetSize(w, h);
                m_changes.Invalidate();
                if (m_impl->soft) m_impl->soft->Invalidate();
                m_impl->presentAll = true;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                // The window system may have lost the picture: a renderer draws it again, the
                // software surface still holds it and is shown whole.
                m_changes.Invalidate();
                m_impl->presentAll = true;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                Input::InjectPointerCancel();
            }
            break;
        default:
            break;
        }
    }
    return keepRunning;
}

bool SdlBackend::DrawsDamageOnly() const {
    return m_impl && m_impl->soft != nullptr;
}

void SdlBackend::Present() {
    if (!m_inited) return;
    m_last = DrawList::Build(false);
    if (SoftwareRenderer* soft = m_impl->soft.get()) {
        // Only the damaged rectangles are drawn and shown; none when the picture is unchanged.
        SDL_Surface* target = m_impl->SoftTarget();
        const std::vector<PixelRect>& drawn = soft->Render(m_last, target);
        Runtime::Get().SetCoveredObjects(soft->CoveredOwners(), soft->ShownOwners());
        bool show = !drawn.empty() || (m_impl->presentAll && !m_offscreen);
        m_changes.Count(!drawn.empty());
        if (show && !m_offscreen) m_impl->PresentSoft(drawn);
    } else {
        // An unchanged picture stays on screen as it is: nothing is drawn or presented.
        if (!m_changes.NeedsDraw(m_last)) return;
        m_impl->draw->Render(m_last);
        SDL_RenderPresent(m_impl->renderer);
    }
    if (m_changes.LastFrameDrawn() && m_changes.DrawnFrames() == 1)
        Log::Info("sdl", "first picture shown " + std::to_string(SDL_GetTicks64()) + " ms after SDL started");
}

void SdlBackend::WaitForEvents(double seconds) {
    if (!m_inited || m_offscreen) return Backend::WaitForEvents(seconds);
    // the event stays in the queue for the next PumpEvents
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    if (!m_inited) return false;
    if (m_offscreen) return SavePng(m_impl->surface, path);
    if (m_impl->soft) {
        SDL_Surface* target = m_impl->SoftTarget();
        return target && SavePng(target, path);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // the back buffer holds the last frame until the next draw
    m_impl->draw->Render(m_last);
    bool ok =
        SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
        SavePng(s, path);
    SDL_FreeSurface(s);
    return ok;
}

bool SdlBackend::RenderToPng(const DrawList& list, const std::string& path) {
    if (!StartSdl(false)) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, list.screenWidth, list.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = false;
    {
        SoftwareRenderer draw;
        ok = !draw.Render(list, surface).empty() && SavePng(surface, path);
    }
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
