// The null backend: no device, and what a scene drew is still there to check.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/null/NullBackend.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestDevices.h"

namespace {

using namespace engine;

class NullBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer_ = testsupport::makeNullRenderer(200, 100);
        ASSERT_TRUE(renderer_);
        game_.emplace();
        game_->director().setRenderer(renderer_.get());
    }
    void TearDown() override
    {
        game_.reset();
        AutoreleasePool::instance().drain();
        renderer_.reset();
    }
    NullBackend& backend() { return static_cast<NullBackend&>(*renderer_->backend()); }

    std::unique_ptr<Renderer> renderer_;
    std::optional<testsupport::GameHarness> game_;
};

TEST_F(NullBackendTest, RecordsTheDrawsOfAFrameWithTheirTexturesAndQuads)
{
    RefPtr<Texture2D> red = Texture2D::createWithImage(Image(4, 2, {255, 0, 0, 255}));
    RefPtr<Texture2D> blue = Texture2D::createWithImage(Image(8, 8, {0, 0, 255, 255}), TextureFilter::Nearest);
    ASSERT_TRUE(red && blue);
    ASSERT_EQ(backend().textures().count(red->handle()), 1u);
    EXPECT_EQ(backend().textures().at(red->handle()).width, 4);
    EXPECT_EQ(backend().textures().at(blue->handle()).filter, TextureFilter::Nearest);

    Scene* scene = Scene::create();
    for (Texture2D* texture : {red.get(), red.get(), blue.get()}) scene->addChild(Sprite::createWithTexture(texture));
    Sprite* hidden = Sprite::createWithTexture(blue.get());
    hidden->setVisible(false);
    scene->addChild(hidden);
    game_->run(scene);
    game_->frames(1);

    // Two sprites of one texture share a draw; the hidden one draws nothing.
    ASSERT_EQ(backend().draws().size(), 2u);
    EXPECT_EQ(backend().draws()[0].texture, red->handle());
    EXPECT_EQ(backend().draws()[0].quadCount, 2u);
    EXPECT_EQ(backend().draws()[1].texture, blue->handle());
    EXPECT_EQ(backend().draws()[1].target, 0u);
    EXPECT_EQ(backend().quadsDrawn(), 3u);
    EXPECT_EQ(backend().clears(), 1u);
    EXPECT_EQ(renderer_->stats().drawCalls, 2u);

    scene->removeAllChildren();
    game_->frames(1);
    EXPECT_TRUE(backend().draws().empty());
    // The textures are freed on the backend with their last reference.
    const DeviceHandle gone = blue->handle();
    blue.reset();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(backend().textures().count(gone), 0u);
}

TEST_F(NullBackendTest, TargetsCustomCommandsAndReadBacksRunInOrderWithoutPixels)
{
    RefPtr<RenderTarget> target = RenderTarget::create(16, 8);
    RefPtr<ShaderProgram> program = ShaderProgram::create("void main() {}", "void main() {}");
    ASSERT_TRUE(target && program);
    EXPECT_GE(program->uniformLocation("u_threshold"), 0);
    EXPECT_EQ(program->uniformLocation("u_threshold"), program->uniformLocation("u_threshold"));
    EXPECT_EQ(RenderTarget::create(NullBackend::kMaxTextureSize + 1, 4), nullptr);

    std::vector<std::string> order;
    renderer_->beginFrame();
    renderer_->pushRenderTarget(target.get());
    renderer_->addQuad({{nullptr, program.get()}, {}});
    renderer_->addCustom([&](CustomDrawContext& context) {
        order.push_back("custom " + std::to_string(context.targetWidth) + "x" + std::to_string(context.targetHeight));
    });
    renderer_->addReadback(0, 0, 16, 8, [&](Image image) { order.push_back(image.empty() ? "no pixels" : "pixels"); });
    renderer_->popRenderTarget();
    renderer_->flush();

    EXPECT_EQ(order, (std::vector<std::string>{"custom 16x8", "no pixels"}));
    ASSERT_EQ(backend().draws().size(), 1u);
    EXPECT_EQ(backend().draws()[0].target, target->handle());
    EXPECT_EQ(backend().draws()[0].program, program->handle());
    EXPECT_EQ(backend().draws()[0].texture, renderer_->whiteTexture()->handle());
    EXPECT_EQ(backend().readbacks(), 1u);
    EXPECT_TRUE(renderer_->readFrame().empty());
}

TEST(NullBackend, DeviceObjectsThatOutliveTheirBackendLetGoQuietly)
{
    RefPtr<Texture2D> texture;
    RefPtr<RenderTarget> target;
    {
        auto renderer = testsupport::makeNullRenderer(32, 32);
        ASSERT_TRUE(renderer);
        texture = Texture2D::createWithImage(Image(2, 2, {1, 2, 3, 255}));
        target = RenderTarget::create(4, 4);
        ASSERT_TRUE(texture && target);
        AutoreleasePool::instance().drain();
    }
    // No backend is current any more: nothing new can be made, and the old objects go quietly.
    EXPECT_EQ(RenderBackend::current(), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(Image(2, 2, {1, 2, 3, 255})), nullptr);
    EXPECT_FALSE(texture->setWrap(TextureWrap::Repeat));
    texture.reset();
    target.reset();
}

}  // namespace
