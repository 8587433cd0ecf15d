#include "engine/platform/headless/HeadlessGraphicsContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/render/gles2/GLES2Backend.h"
#include "engine/render/gles2/OffscreenFramebuffer.h"

namespace engine {

namespace {

std::string& errorText()
{
    static thread_local std::string text;
    return text;
}

thread_local bool noDisplay = false;

bool hasToken(const char* list, const char* token)
{
    if (!list) return false;
    size_t length = std::strlen(token);
    for (const char* p = std::strstr(list, token); p; p = std::strstr(p + 1, token)) {
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    }
    return false;
}

EGLDisplay surfacelessDisplay()
{
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasToken(client, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

const std::string& HeadlessGraphicsContext::lastError()
{
    return errorText();
}

bool HeadlessGraphicsContext::lastFailureWasNoDisplay()
{
    return noDisplay;
}

std::unique_ptr<HeadlessGraphicsContext> HeadlessGraphicsContext::create(int width, int height)
{
    errorText().clear();
    noDisplay = false;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        errorText() = "size must be 1..16384 pixels per side";
        return nullptr;
    }
    std::unique_ptr<HeadlessGraphicsContext> self(new HeadlessGraphicsContext());
    self->width_ = width;
    self->height_ = height;

    EGLDisplay display = surfacelessDisplay();
    bool surfaceless = display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr);
    if (surfaceless && !hasToken(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        surfaceless = false;
    }
    if (!surfaceless) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
            errorText() = "no EGL display (neither Mesa's surfaceless platform nor a default display)";
            noDisplay = true;
            return nullptr;
        }
    }
    self->display_ = display;
    self->platform_ = surfaceless ? "surfaceless" : "pbuffer";
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        errorText() = "EGL cannot bind the OpenGL ES API";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        errorText() = "EGL has no GLES2 config";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    self->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (self->context_ == EGL_NO_CONTEXT) {
        self->context_ = nullptr;
        errorText() = "EGL could not create a GLES2 context";
        return nullptr;
    }
    if (!surfaceless) {
        // Everything is drawn into our framebuffer; the pbuffer only makes the context current.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        self->surface_ = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (self->surface_ == EGL_NO_SURFACE) {
            self->surface_ = nullptr;
            errorText() = "EGL could not create a pbuffer";
            return nullptr;
        }
    }
    if (!self->makeCurrent()) {
        errorText() = "eglMakeCurrent failed";
        return nullptr;
    }
    self->framebuffer_ = gles2::OffscreenFramebuffer::create(width, height);
    if (!self->framebuffer_) {
        errorText() = "the offscreen framebuffer is incomplete (RGBA8 with depth24/stencil8 missing?)";
        return nullptr;
    }
    return self;
}

HeadlessGraphicsContext::~HeadlessGraphicsContext()
{
    if (!display_) return;
    if (context_ && makeCurrent()) framebuffer_.reset();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    // The display is shared by every context of the process, so it is never terminated here.
}

bool HeadlessGraphicsContext::makeCurrent()
{
    EGLSurface surface = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    return context_ && eglMakeCurrent(display_, surface, surface, context_);
}

void HeadlessGraphicsContext::present() { gles2::flush(); }

unsigned HeadlessGraphicsContext::defaultFramebuffer() const { return framebuffer_ ? framebuffer_->name() : 0; }

// No swap paces an offscreen frame, so the backend bounds the frames queued. Not one: a
// software rasteriser drops a queued frame that a later frame's clear covers, so waiting
// only every quarter second of game time costs next to nothing, while waiting for every
// frame made scripted runs three to four times slower (bench/headless_memory.sh).
std::unique_ptr<RenderBackend> HeadlessGraphicsContext::createBackend()
{
    return std::make_unique<GLES2Backend>(kMaxFramesInFlight);
}

}  // namespace engine
