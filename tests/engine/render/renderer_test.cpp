#include <GLES2/gl2.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

constexpr Pixel4 kBlack{0, 0, 0, 255};
constexpr Pixel4 kWhite{255, 255, 255, 255};
constexpr Pixel4 kRed{255, 0, 0, 255};
constexpr Pixel4 kGreen{0, 255, 0, 255};
constexpr Pixel4 kBlue{0, 0, 255, 255};

QuadCommand solid(const Rect2& rect, Pixel4 color, BlendFunc blend = BlendFunc::premultiplied())
{
    return {{nullptr, nullptr, blend}, makeQuad(rect, color)};
}

Texture2D* textureOf(std::initializer_list<Pixel4> pixels, int width, int height)
{
    std::vector<uint8_t> bytes;
    for (Pixel4 p : pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    Image image;
    image.initWithPixels(width, height, std::move(bytes));
    return Texture2D::createWithImage(image, TextureFilter::Nearest);
}

/// What a clipping node writes its mask with: bit 1 wherever a quad lands.
StencilState markingStencil()
{
    StencilState marking;
    marking.enabled = true;
    marking.func = CompareFunc::Always;
    marking.writeMask = 1;
    marking.pass = StencilOp::Replace;
    return marking;
}

using RendererPixels = RenderFixture;

TEST_F(RendererPixels, QuadLandsOnItsPixelsWithYUpAndTintedQuadsShareTheBatch)
{
    renderer().beginFrame();
    renderer().clear({0, 0, 0, 1});
    renderer().addQuad(solid({10, 20, 8, 4}, kWhite));
    renderer().addQuad(solid({40, 40, 2, 2}, kRed));
    Image frame = render();
    EXPECT_EQ(renderer().stats().batches, 1u);

    EXPECT_EQ(at(frame, 10, 20), kWhite);
    EXPECT_EQ(at(frame, 17, 23), kWhite);
    EXPECT_EQ(at(frame, 9, 20), kBlack);
    EXPECT_EQ(at(frame, 18, 23), kBlack);
    EXPECT_EQ(at(frame, 10, 19), kBlack);
    EXPECT_EQ(at(frame, 10, 24), kBlack);
    EXPECT_EQ(at(frame, 41, 41), kRed);
}

TEST_F(RendererPixels, TextureTopRowIsDrawnAtTheTopOfTheQuad)
{
    RefPtr<Texture2D> texture = textureOf({kRed, kGreen, kBlue, kWhite}, 2, 2);
    ASSERT_TRUE(texture);
    renderer().beginFrame();
    renderer().clear({0, 0, 0, 1});
    renderer().addQuad({{texture.get()}, makeQuad({0, 0, 8, 8}, kWhite)});
    Image frame = render();
    EXPECT_EQ(at(frame, 1, 6), kRed);    // top-left
    EXPECT_EQ(at(frame, 6, 6), kGreen);  // top-right
    EXPECT_EQ(at(frame, 1, 1), kBlue);   // bottom-left
    EXPECT_EQ(at(frame, 6, 1), kWhite);  // bottom-right
}

TEST_F(RendererPixels, TranslucentQuadsBlendAsPremultipliedColour)
{
    struct Case {
        const char* name;
        Color4 clear;
        Pixel4 quad;  // as queued: premultiplied
        BlendFunc blend;
        Pixel4 expected;
    };
    const Case cases[] = {
        // src + dst * (1 - src.a): half white over opaque blue.
        {"over", {0, 0, 1, 1}, premultiply({1, 1, 1, 0.5f}), BlendFunc::premultiplied(), {128, 128, 255, 255}},
        // Over a transparent target the stored value stays premultiplied.
        {"over transparent", {0, 0, 0, 0}, premultiply({1, 0, 0, 0.5f}), BlendFunc::premultiplied(), {128, 0, 0, 128}},
        {"additive", {0.25f, 0, 0, 1}, premultiply({1, 0, 0, 0.5f}), BlendFunc::additive(), {192, 0, 0, 255}},
        {"disabled", {0, 0, 1, 1}, premultiply({0, 1, 0, 0.5f}), BlendFunc::disabled(), {0, 128, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().beginFrame();
        renderer().clear(c.clear);
        renderer().addQuad(solid({0, 0, 16, 16}, c.quad, c.blend));
        Image frame = render();
        EXPECT_TRUE(near(at(frame, 8, 8), c.expected)) << at(frame, 8, 8) << " expected " << c.expected;
    }
}

TEST_F(RendererPixels, StraightAlphaImagesArePremultipliedOnUpload)
{
    RefPtr<Texture2D> texture = textureOf({{255, 0, 0, 128}}, 1, 1);
    ASSERT_TRUE(texture);
    renderer().beginFrame();
    renderer().clear({0, 0, 0, 0});
    renderer().addQuad({{texture.get()}, makeQuad({0, 0, 4, 4}, kWhite)});
    EXPECT_TRUE(near(at(render(), 2, 2), {128, 0, 0, 128}));
}

TEST_F(RendererPixels, BatchesFollowTextureAndBlendChanges)
{
    RefPtr<Texture2D> a = textureOf({kRed}, 1, 1);
    RefPtr<Texture2D> b = textureOf({kGreen}, 1, 1);
    struct Case {
        const char* name;
        std::vector<QuadMaterial> materials;
        unsigned drawCalls;
    };
    const Case cases[] = {
        {"one texture", std::vector<QuadMaterial>(50, {a.get()}), 1},
        {"alternating textures", {{a.get()}, {b.get()}, {a.get()}, {b.get()}}, 4},
        {"runs of textures", {{a.get()}, {a.get()}, {b.get()}, {b.get()}, {b.get()}}, 2},
        {"blend change", {{a.get()}, {a.get(), nullptr, BlendFunc::additive()}, {a.get()}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().beginFrame();
        for (size_t i = 0; i < c.materials.size(); ++i) {
            renderer().addQuad({c.materials[i], makeQuad({float(i % 60), 0, 1, 1}, kWhite)});
        }
        renderer().endFrame();
        EXPECT_EQ(renderer().stats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer().stats().quads, c.materials.size());
    }
}

TEST_F(RendererPixels, BatchLargerThanOneDrawCallDrawsEveryQuad)
{
    // Past 16384 quads the batch is split; the later part must start at the right vertex.
    std::vector<Quad> quads(20000, makeQuad({0, 0, 1, 1}, kRed));
    quads.back() = makeQuad({30, 30, 4, 4}, kGreen);
    renderer().beginFrame();
    renderer().clear({0, 0, 0, 1});
    renderer().addQuads({}, quads.data(), quads.size());
    Image frame = render();
    EXPECT_EQ(renderer().stats().drawCalls, 2u);
    EXPECT_EQ(at(frame, 31, 31), kGreen);
    EXPECT_EQ(at(frame, 0, 0), kRed);
}

TEST_F(RendererPixels, CustomCommandRunsInOrderAndLeavesLaterQuadsIntact)
{
    renderer().beginFrame();
    renderer().clear({0, 0, 0, 1});
    renderer().addQuad(solid({0, 0, 64, 64}, kRed));
    renderer().addCustom([](CustomDrawContext& context) {
        EXPECT_EQ(context.targetWidth, RenderFixture::kSize);
        // Paints the left half green and leaves GL in a state the renderer must undo.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 32, 64);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(0);
        glBlendFunc(GL_ZERO, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, 0);
        context.drawCalls += 1;
    });
    renderer().addQuad(solid({0, 0, 48, 16}, kBlue));
    Image frame = render();
    EXPECT_EQ(at(frame, 20, 40), kGreen);  // custom after the red quad
    EXPECT_EQ(at(frame, 50, 40), kRed);
    EXPECT_EQ(at(frame, 8, 8), kBlue);     // the quad after it, drawn as queued
    EXPECT_EQ(at(frame, 44, 8), kBlue);    // ... and not cut by the callback's scissor
    EXPECT_EQ(renderer().stats().drawCalls, 3u);
}

TEST_F(RendererPixels, ScissorAndRenderTargetConfineDrawing)
{
    RefPtr<RenderTarget> target = RenderTarget::create(8, 8);
    ASSERT_TRUE(target);
    renderer().beginFrame();
    renderer().pushRenderTarget(target.get());
    renderer().clear({0, 0, 1, 1});
    renderer().addQuad(solid({0, 0, 4, 8}, kRed));  // left half, in target pixels
    ASSERT_TRUE(renderer().popRenderTarget());
    EXPECT_FALSE(renderer().popRenderTarget());

    renderer().clear({0, 0, 0, 1});
    renderer().pushScissor({0, 0, 32, 64});
    renderer().addQuad(solid({0, 0, 64, 8}, kWhite));
    renderer().popScissor();
    // The target's rows are bottom-up, so its top-left corner is at v = 1.
    renderer().addQuad({{target->texture()}, makeQuad({0, 32, 16, 16}, kWhite, 0, 1, 1, 0)});
    Image frame = render();
    EXPECT_EQ(at(frame, 10, 4), kWhite);
    EXPECT_EQ(at(frame, 40, 4), kBlack);  // outside the scissor
    EXPECT_EQ(at(frame, 2, 40), kRed);
    EXPECT_EQ(at(frame, 12, 40), kBlue);
}

TEST_F(RendererPixels, ScissorFarBeyondTheTargetStillClipsSanely)
{
    // A clip rectangle of a node scaled out of all proportion spans more pixels than an int
    // holds; it must clip like any rectangle covering the whole target, or like an empty one.
    renderer().beginFrame();
    renderer().clear({0, 0, 0, 1});
    renderer().pushScissor({-2e9f, -2e9f, 4e9f, 4e9f});
    renderer().addQuad(solid({0, 0, 64, 64}, kWhite));
    renderer().popScissor();
    renderer().pushScissor({3e38f, 0, 3e38f, 64});  // wholly to the right, at the edge of float
    renderer().addQuad(solid({0, 0, 64, 64}, kRed));
    renderer().popScissor();
    Image frame = render();
    EXPECT_EQ(at(frame, 1, 1), kWhite);
    EXPECT_EQ(at(frame, 62, 62), kWhite);
}

TEST_F(RendererPixels, StencilMaskLimitsLaterQuadsToTheMaskShape)
{
    // What a clipping node does: write the mask into the stencil only, then draw through it.
    StencilState writeMask;
    writeMask.enabled = true;
    writeMask.func = CompareFunc::Always;
    writeMask.reference = 1;
    writeMask.pass = StencilOp::Replace;
    writeMask.writeColor = false;
    StencilState drawInside;
    drawInside.enabled = true;
    drawInside.func = CompareFunc::Equal;
    drawInside.reference = 1;
    drawInside.writeMask = 0;

    renderer().beginFrame();
    renderer().clear({0, 0, 0, 1}, true);
    renderer().setStencil(writeMask);
    renderer().addQuad(solid({0, 0, 32, 64}, kWhite));
    renderer().setStencil(drawInside);
    renderer().addQuad(solid({0, 0, 64, 64}, kRed));
    renderer().setStencil({});
    renderer().addQuad(solid({60, 60, 4, 4}, kGreen));
    Image frame = render();
    EXPECT_EQ(at(frame, 10, 10), kRed);
    EXPECT_EQ(at(frame, 50, 10), kBlack);  // outside the mask; the mask itself drew no colour
    EXPECT_EQ(at(frame, 62, 62), kGreen);  // stencil off again
}

}  // namespace

using RendererCounts = LogicRenderFixture;

TEST_F(RendererCounts, CountedPixelsAreTheQuadsAreasInsideTargetAndScissor)
{
    renderer().setCountingPixels(true);
    renderer().beginFrame();
    renderer().addQuad(solid({10, 10, 8, 4}, kWhite));    // inside: 32
    renderer().addQuad(solid({60, 0, 10, 10}, kWhite));   // 4 of its 10 columns inside: 40
    renderer().addQuad(solid({-50, -50, 10, 10}, kWhite));  // outside: 0
    renderer().pushScissor({0, 0, 16, 64});
    renderer().addQuad(solid({8, 0, 16, 2}, kWhite));     // half under the scissor: 16
    renderer().popScissor();
    // A square turned by 45 degrees standing on a corner, wholly inside: diagonals of 20, area 200.
    Quad diamond = makeQuad({0, 0, 1, 1}, kWhite);
    diamond.bl.x = 30, diamond.bl.y = 20;
    diamond.br.x = 40, diamond.br.y = 30;
    diamond.tl.x = 20, diamond.tl.y = 30;
    diamond.tr.x = 30, diamond.tr.y = 40;
    renderer().addQuads({}, &diamond, 1);
    EXPECT_DOUBLE_EQ(renderer().stats().pixels, 32 + 40 + 16 + 200);
    renderer().endFrame();

    renderer().beginFrame();
    EXPECT_EQ(renderer().stats().pixels, 0.0);
    renderer().setCountingPixels(false);
    renderer().addQuad(solid({0, 0, 8, 8}, kWhite));
    EXPECT_EQ(renderer().stats().pixels, 0.0) << "nothing is counted unless asked";
    renderer().endFrame();
}

TEST_F(RendererCounts, StencilMarkedAreaGrowsWithStencilWritesAndEmptiesWithAWholeClear)
{
    const StencilState marking = markingStencil();
    StencilState testingOnly = marking;
    testingOnly.writeMask = 0;
    StencilState disabledButMasked = marking;
    disabledButMasked.enabled = false;

    renderer().beginFrame();
    EXPECT_EQ(renderer().stencilMarkedArea(), Renderer::kEverywhere) << "a new frame's stencil is unknown";
    renderer().clear({0, 0, 0, 1}, true);
    EXPECT_EQ(renderer().stencilMarkedArea(), std::nullopt);
    renderer().addQuad(solid({0, 0, 8, 8}, kWhite));
    renderer().setStencil(testingOnly);
    renderer().addQuad(solid({0, 0, 8, 8}, kWhite));
    renderer().setStencil(disabledButMasked);
    renderer().addQuad(solid({0, 0, 8, 8}, kWhite));
    EXPECT_EQ(renderer().stencilMarkedArea(), std::nullopt) << "nothing wrote the stencil";

    renderer().setStencil(marking);
    renderer().addQuad(solid({10, 10, 4, 4}, kWhite));
    Quad far = makeQuad({30, 40, 2, 2}, kWhite);
    renderer().addQuads({}, &far, 1);
    // Both boxes, a pixel wider on every side.
    EXPECT_EQ(renderer().stencilMarkedArea(), Rect2(9, 9, 24, 34));

    renderer().pushScissor({0, 0, 16, 16});
    renderer().clear({0, 0, 0, 1}, true);
    renderer().popScissor();
    EXPECT_EQ(renderer().stencilMarkedArea(), Rect2(9, 9, 24, 34)) << "a scissored clear leaves the rest";

    renderer().addCustom([](CustomDrawContext&) {});
    EXPECT_EQ(renderer().stencilMarkedArea(), Renderer::kEverywhere) << "a custom draw may write anywhere";
    renderer().clear({0, 0, 0, 1}, true);
    EXPECT_EQ(renderer().stencilMarkedArea(), std::nullopt);
    renderer().endFrame();
}

/// Room for covers the size of a page's panels: small ones are not worth cutting for.
template <bool Pixels>
class BigTarget : public RenderFixture {
protected:
    static constexpr int kBig = 256;
    void SetUp() override
    {
        pixels = Pixels;
        REQUIRE_RENDERER(device_, pixels, kBig, kBig);
    }
};
using OcclusionPixels = BigTarget<true>;
using OcclusionCounts = BigTarget<false>;

TEST_F(OcclusionPixels, OccludedQuadsGiveTheSamePixelsAroundTheCoverAndCostOnlyWhatShows)
{
    RefPtr<Texture2D> texture = textureOf({kRed, kGreen, kBlue, kWhite}, 2, 2);
    ASSERT_TRUE(texture);
    const Rect2 cover{66.5f, 49.25f, 120.f, 160.f};
    // Translucent, clipped and textured quads under an opaque cover; a quad inside the cover,
    // one outside it and one too small to cut for; then what is drawn over the cover.
    auto frameWith = [&](bool occlude) {
        renderer().setCountingPixels(true);
        renderer().beginFrame();
        renderer().clear({0.2f, 0.1f, 0.f, 1.f});
        renderer().addQuad(solid({0, 0, 256, 256}, {100, 0, 0, 128}));
        renderer().pushScissor({32, 0, 120, 256});
        renderer().addQuad({{texture.get()}, makeQuad({9.2f, 22.8f, 200.f, 200.f}, kWhite)});
        renderer().popScissor();
        renderer().addQuad(solid({80, 80, 70, 70}, kGreen));
        renderer().addQuad(solid({200, 200, 40, 40}, {0, 0, 100, 100}));
        renderer().addQuad({{texture.get()}, makeQuad({100, 100, 20, 20}, kWhite)});
        if (occlude) renderer().occlude(cover);
        renderer().addQuad(solid(cover, kBlue));
        renderer().addQuad(solid({160, 120, 80, 80}, {0, 60, 0, 60}));
        const double pixels = renderer().stats().pixels;
        Image frame = render();
        renderer().setCountingPixels(false);
        return std::make_pair(std::move(frame), pixels);
    };
    const auto [plain, plainPixels] = frameWith(false);
    const auto [occluded, occludedPixels] = frameWith(true);
    ASSERT_EQ(plain.byteSize(), occluded.byteSize());
    EXPECT_TRUE(std::equal(plain.data(), plain.data() + plain.byteSize(), occluded.data()));
    // Whole pixels inside the cover: columns 67..185, rows 50..208, 119 x 159 of them, under
    // the full-screen quad; the clipped texture's columns 67..151 of them; the green square.
    const double hidden = 119.0 * 159.0 + 85.0 * 159.0 + 70.0 * 70.0;
    EXPECT_NEAR(plainPixels - occludedPixels, hidden, 1.0);
}

TEST_F(OcclusionCounts, OcclusionLeavesAloneWhatMayReadOrMarkTheTarget)
{
    const StencilState marking = markingStencil();
    StencilState testing = marking;
    testing.writeMask = 0;
    StencilState colourless;
    colourless.writeColor = false;
    const Rect2 cover{0, 0, 256, 256}, whole{0, 0, 256, 256};
    auto nothing = [](Renderer&) {};
    struct Case {
        const char* what;
        std::function<void(Renderer&)> beforeQuad, afterQuad;
        Rect2 quad;
        double hidden;
    };
    const std::vector<Case> cases = {
        {"nothing between", nothing, nothing, whole, 256.0 * 256.0},
        {"a custom draw may read the target", nothing, [](Renderer& r) { r.addCustom([](CustomDrawContext&) {}); },
         whole, 0.0},
        {"a read-back reads it", nothing, [](Renderer& r) { r.addReadback(0, 0, 1, 1, [](Image) {}); }, whole, 0.0},
        {"the quad marks the stencil", [&](Renderer& r) { r.setStencil(marking); },
         [](Renderer& r) { r.setStencil({}); }, whole, 0.0},
        {"the cover is drawn through the stencil", nothing, [&](Renderer& r) { r.setStencil(testing); }, whole, 0.0},
        {"the cover draws no colour", nothing, [&](Renderer& r) { r.setStencil(colourless); }, whole, 0.0},
        {"the cover is clipped to a quarter", nothing, [](Renderer& r) { r.pushScissor({0, 0, 128, 128}); }, whole,
         128.0 * 128.0},
        {"too few pixels hidden to pay for more draws", nothing, nothing, Rect2{10, 10, 60, 60}, 0.0},
    };
    for (const Case& c : cases) {
        renderer().setCountingPixels(true);
        renderer().beginFrame();
        c.beforeQuad(renderer());
        renderer().addQuad(solid(c.quad, kWhite));
        c.afterQuad(renderer());
        const double before = renderer().stats().pixels;
        renderer().occlude(cover);
        EXPECT_DOUBLE_EQ(before - renderer().stats().pixels, c.hidden) << c.what;
        renderer().endFrame();
        renderer().setCountingPixels(false);
    }
}
