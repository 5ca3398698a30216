#pragma once
// The app's window and its renderer. Headless, the same frames are drawn by SDL's software renderer into a
// picture in memory, with no video driver at all, so screenshots are alike on every machine.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Texture.h"

struct SDL_Window;

namespace platform {

class Screen;
class World;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool headless = false;
    // Skips the accelerated renderer (a machine whose GL driver misbehaves).
    bool softwareOnly = false;
    bool vsync = true;
    std::string title = "Cartoons";
};

class Window;

struct WindowOpenResult {
    std::unique_ptr<Window> window;
    std::string error;  // why there is no window
};

class Window {
public:
    [[nodiscard]] static WindowOpenResult Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] const RenderDevice& Device() const { return device_; }
    [[nodiscard]] SDL_Renderer* Renderer() const { return device_.renderer; }
    // The size frames are drawn at, in pixels (the drawable size, which differs from the window's on
    // high-density screens and in fullscreen).
    [[nodiscard]] int DrawableWidth() const;
    [[nodiscard]] int DrawableHeight() const;
    // Drawable pixels per window coordinate (mouse and touch positions come in window coordinates); 1 headless.
    [[nodiscard]] Vec2 DrawableScale() const;
    [[nodiscard]] bool IsHeadless() const { return headless_; }
    [[nodiscard]] bool IsAccelerated() const { return accelerated_; }
    [[nodiscard]] const std::string& RendererName() const { return rendererName_; }

    // Writes the drawable size and density into the world's screen now and before every frame.
    void Attach(World& world);
    void ReportTo(Screen& screen) const;

    // Shows the frame drawn since the last call (nothing to show headless).
    void Present();
    // The frame drawn so far, read back before Present; none when the renderer cannot read.
    [[nodiscard]] std::shared_ptr<Texture> CaptureFrame() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SurfacePtr offscreen_;
    RenderDevice device_;
    std::shared_ptr<const int> aliveToken_;
    bool headless_ = false;
    bool accelerated_ = false;
    bool videoInitialised_ = false;
    std::string rendererName_;
    Subscription frameSubscription_;
};

}  // namespace platform
