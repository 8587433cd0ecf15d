#include "engine/platform/sdl/SdlGraphicsContext.h"

#include <SDL.h>

#include "engine/render/gles2/GLES2Backend.h"

namespace engine {

std::unique_ptr<SdlGraphicsContext> SdlGraphicsContext::create(const std::string& title, int width, int height,
                                                              const GLContextAttrs& attrs, std::string& error)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (attrs.multisampleSamples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisampleSamples);
    }

    std::unique_ptr<SdlGraphicsContext> context(new SdlGraphicsContext());
    context->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!context->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    context->context_ = SDL_GL_CreateContext(context->window_);
    if (!context->context_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    return context;
}

SdlGraphicsContext::~SdlGraphicsContext()
{
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlGraphicsContext::makeCurrent() { return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0; }

void SdlGraphicsContext::present() { SDL_GL_SwapWindow(window_); }

int SdlGraphicsContext::width() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlGraphicsContext::height() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

std::unique_ptr<RenderBackend> SdlGraphicsContext::createBackend() { return std::make_unique<GLES2Backend>(); }

}  // namespace engine
