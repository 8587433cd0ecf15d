#pragma once
// A window's GL context through SDL2: GLES 2.0 where the driver offers it, drawing
// into the window's own framebuffer.

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/GraphicsContext.h"

struct SDL_Window;

namespace engine {

class SdlGraphicsContext : public GraphicsContext {
public:
    /// A shown, current window of width x height pixels; null (reason in `error`) on failure.
    static std::unique_ptr<SdlGraphicsContext> create(const std::string& title, int width, int height,
                                                      const GLContextAttrs& attrs, std::string& error);
    ~SdlGraphicsContext() override;

    bool makeCurrent() override;
    void present() override;
    int width() const override;
    int height() const override;
    unsigned defaultFramebuffer() const override { return 0; }
    /// The GLES2 backend.
    std::unique_ptr<RenderBackend> createBackend() override;
    SDL_Window* window() const { return window_; }

private:
    SdlGraphicsContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
