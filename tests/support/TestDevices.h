#pragma once
// What a test needs of the machine, and what a missing device means: a skip on a
// developer's machine without it, a failure on a CI run (CI=true), where a green run must
// mean the pixels or sounds were checked.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"

namespace testsupport {

/// True when the environment says CI=true.
bool isCiRun();

/// A renderer on the null backend (no device: it records what it is asked to draw) with a
/// width x height default target; its backend is the current one until another renderer is
/// initialised. Logic tests that read no pixels draw with it.
std::unique_ptr<engine::Renderer> makeNullRenderer(int width, int height);

/// What a fixture draws with: the null backend for logic, or a headless GL context for
/// tests that read pixels back (see REQUIRE_RENDERER).
struct TestRenderer {
    std::unique_ptr<engine::HeadlessGraphicsContext> context;
    std::unique_ptr<engine::Renderer> renderer;

    /// The whole frame drawn so far; empty on the null backend.
    engine::Image frame() { return renderer ? renderer->readFrame() : engine::Image(); }
    /// The renderer goes first: its textures and programs need the context.
    void reset()
    {
        renderer.reset();
        context.reset();
    }
};

}  // namespace testsupport

/// Ends the test (in SetUp or a test body) unless `available`: skipped when this is no CI
/// run, failed when it is. `what` names the missing device (it may be a stream chain).
#define REQUIRE_DEVICE(available, what)                \
    do {                                               \
        if (!(available)) {                            \
            if (!::testsupport::isCiRun()) {           \
                GTEST_SKIP() << what;                  \
            }                                          \
            FAIL() << what << " (CI=true: required)"; \
        }                                              \
    } while (false)

/// Makes `context` a current headless GL context of width x height, or ends the test: a
/// machine with no EGL display at all counts as a missing device (see REQUIRE_DEVICE), any
/// other failure fails.
#define REQUIRE_HEADLESS_GL(context, width, height)                                                        \
    do {                                                                                                   \
        (context) = ::engine::HeadlessGraphicsContext::create((width), (height));                          \
        if (!(context)) {                                                                                  \
            REQUIRE_DEVICE(!::engine::HeadlessGraphicsContext::lastFailureWasNoDisplay(),                  \
                           "no EGL display on this machine: " << ::engine::HeadlessGraphicsContext::lastError()); \
            FAIL() << "headless GL context: " << ::engine::HeadlessGraphicsContext::lastError();           \
        }                                                                                                  \
    } while (false)

/// Fills `target` (a TestRenderer) with a width x height renderer: on headless GL when
/// `pixels` (ending the test as REQUIRE_HEADLESS_GL does without GL), on the null backend
/// otherwise.
#define REQUIRE_RENDERER(target, pixels, width, height)                                       \
    do {                                                                                     \
        if (pixels) {                                                                        \
            REQUIRE_HEADLESS_GL((target).context, (width), (height));                        \
            (target).renderer = std::make_unique<::engine::Renderer>();                      \
            ASSERT_TRUE((target).renderer->init(*(target).context)) << "GL renderer";       \
        } else {                                                                             \
            (target).renderer = ::testsupport::makeNullRenderer((width), (height));          \
            ASSERT_TRUE((target).renderer) << "null renderer";                               \
        }                                                                                    \
    } while (false)
