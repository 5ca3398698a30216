/*
 * Opens the app's SDL renderer, either on a real window or on a picture in memory, and reports its
 * pixel size, density and finished frame. Open fills a Window step by step and hands it over only
 * once a renderer exists; on failure the half-filled one is destroyed, so the destructor copes
 * with parts never made. Attach then keeps a world's screen in step with the drawable size. A
 * frame is read with CaptureFrame before Present shows it.
 */
#include <SDL.h>

#include <algorithm>

#include "platform/Screen.h"
#include "platform/Window.h"
#include "platform/World.h"

namespace platform {

WindowOpenResult Window::Open(const WindowOptions& options) {
    WindowOpenResult result;
    // Sizes of zero or less become 1, so a request for 0 by 720 opens as 1 by 720.
    const int width = std::max(options.width, 1);
    const int height = std::max(options.height, 1);
    // The constructor is private, which rules out std::make_unique. From here each early return
    // runs the destructor and frees what was made so far.
    std::unique_ptr<Window> window(new Window());
    window->headless_ = options.headless;

    if (options.headless) {
        // A software renderer on a picture in memory: needs no video driver, gives the same pixels everywhere.
        window->offscreen_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!window->offscreen_) {
            result.error = std::string("cannot make the offscreen picture: ") + SDL_GetError();
            return result;
        }
        window->device_.renderer = SDL_CreateSoftwareRenderer(window->offscreen_.get());
        window->device_.target = window->offscreen_.get();
        if (!window->device_.renderer) {
            result.error = std::string("cannot make the software renderer: ") + SDL_GetError();
            return result;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            result.error = std::string("cannot start the video subsystem: ") + SDL_GetError();
            return result;
        }
        // Set only after the init succeeded: SDL counts inits per subsystem, and the destructor
        // must give back exactly this one.
        window->videoInitialised_ = true;
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window->window_) {
            result.error = std::string("cannot open the window: ") + SDL_GetError();
            return result;
        }
        if (!options.softwareOnly) {
            Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
            if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
            window->device_.renderer = SDL_CreateRenderer(window->window_, -1, rendererFlags);
        }
        // Reached without a renderer both when softwareOnly skipped the accelerated one and when
        // making it failed, so a bad driver falls back to software instead of ending in an error.
        if (!window->device_.renderer) window->device_.renderer = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!window->device_.renderer) {
            result.error = std::string("cannot make a renderer: ") + SDL_GetError();
            return result;
        }
    }

    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(window->device_.renderer, &info) == 0) {
        window->rendererName_ = info.name ? info.name : "";
        window->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    SDL_SetRenderDrawBlendMode(window->device_.renderer, SDL_BLENDMODE_BLEND);
    window->aliveToken_ = std::make_shared<const int>(0);
    window->device_.alive = window->aliveToken_;
    result.window = std::move(window);
    return result;
}

Window::~Window() {
    // The callback captures this window, so it is dropped before anything it reads is torn down.
    frameSubscription_.Reset();
    // Textures still held elsewhere see the token expire and leave the renderer alone.
    aliveToken_.reset();
    // The renderer goes before the window or picture it draws on.
    if (device_.renderer) SDL_DestroyRenderer(device_.renderer);
    device_.renderer = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    offscreen_.reset();
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    if (device_.renderer) SDL_GetRendererOutputSize(device_.renderer, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    if (device_.renderer) SDL_GetRendererOutputSize(device_.renderer, &w, &h);
    return h;
}

Vec2 Window::DrawableScale() const {
    if (!window_) return {1, 1};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {1, 1};
    // A window 1280 wide with 2560 drawable pixels gives 2, so a mouse x of 100 is pixel 200.
    return {static_cast<float>(DrawableWidth()) / static_cast<float>(ww), static_cast<float>(DrawableHeight()) / static_cast<float>(wh)};
}

void Window::ReportTo(Screen& screen) const {
    int w = 0, h = 0;
    if (device_.renderer) SDL_GetRendererOutputSize(device_.renderer, &w, &h);
    screen.SetSize(w, h);  // a minimised window reports 0x0; the screen keeps its last size
    // Stays 0 when headless, or when the display or its density cannot be found.
    float dpi = 0;
    if (window_) {
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    }
    screen.SetDpi(dpi);
}

void Window::Attach(World& world) {
    ReportTo(world.GetScreen());
    // World::Update raises BeforeUpdate ahead of the components, so they see a resize in the same
    // frame.
    frameSubscription_ = world.BeforeUpdate.Subscribe([this, &world] { ReportTo(world.GetScreen()); });
}

void Window::Present() {
    if (device_.renderer) SDL_RenderPresent(device_.renderer);
}

std::shared_ptr<Texture> Window::CaptureFrame() const {
    // Without a renderer both sizes are 0, so this check also guards the read below.
    const int w = DrawableWidth(), h = DrawableHeight();
    if (w <= 0 || h <= 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(device_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) return nullptr;
    // The frame as seen on screen: opaque, whatever alpha the back buffer kept.
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so rows are stepped in bytes.
        // Setting the top byte turns 0x40102030 into 0xFF102030.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
    return Texture::FromSurface(std::move(surface));
}

}  // namespace platform
