// The next page's pictures load while the curtains close, on headless GL: the page is built
// once they are all there (the closed curtains wait for a slow disk), shows every one of them
// from the first frame the curtains reveal, looks the same as when built from pictures decoded
// on the spot, and keeps them for its life while the previous page's go.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/layers/PageCatalogue.h"
#include "tests/framework/layers/PageFixture.h"
#include "tests/support/TestImages.h"

namespace {

using namespace engine;
using dunedig::VORLA_PageLayer;
using testsupport::imageOf;

constexpr int kPlainPage = 1;
constexpr int kPicturePage = 2;

// A page showing its pictures side by side over the whole window, lowest z first.
class PicturePage : public VORLA_PageLayer {
public:
    static PicturePage* create(const std::vector<std::string>& pictures)
    {
        auto* page = new PicturePage();
        if (!page->init(pictures)) {
            page->release();
            return nullptr;
        }
        page->autorelease();
        return page;
    }
    bool init(const std::vector<std::string>& pictures)
    {
        if (!VORLA_PageLayer::init()) return false;
        const Size2 screen = getScreenSize();
        const float width = screen.width / float(std::max<size_t>(1, pictures.size()));
        for (size_t i = 0; i < pictures.size(); ++i) {
            Sprite* sprite = Sprite::create(pictures[i]);
            if (!sprite) return false;
            sprite->setAnchorPoint({0.f, 0.f});
            sprite->setScale(width / sprite->getContentSize().width, screen.height / sprite->getContentSize().height);
            sprite->setPosition(width * float(i), 0.f);
            addChild(sprite);
            sprites.push_back(sprite);
        }
        return true;
    }
    std::string getPageClassName() const override { return "PicturePage"; }
    std::vector<Sprite*> sprites;
};

class PagePicturesTest : public PageFixture {
protected:
    PagePicturesTest()
    {
        pixels = true;
        windowSize = {256.f, 192.f};
    }

    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Two pictures of the tests' own (one with soft alpha) and one of the pack (opaque).
        files["left.png"] = imageOf(32, 24, [](int x, int y) {
                                return Pixel4{uint8_t(x * 8), uint8_t(y * 10), 200, uint8_t(255 - x * 4)};
                            }).encodePng();
        files["middle.png"] = imageOf(16, 16, [](int x, int y) { return Pixel4{250, uint8_t(x * y), 20, 255}; }).encodePng();
        pictures = {"left.png", "middle.png", "bg_clean.jpg"};
        cache().setFileLoader([this](const std::string& name) {
            if (slowReads) std::this_thread::sleep_for(std::chrono::milliseconds(slowReads));
            std::lock_guard<std::mutex> lock(mutex);
            ++reads[name];
            auto found = files.find(name);
            if (found != files.end()) return found->second;
            auto bytes = FileUtils::getInstance().getDataFromFile(name);
            return bytes ? *bytes : std::vector<uint8_t>{};
        });
        dunedig::installPageCatalogue(
            [this](int kind, bool curtains) -> Scene* {
                VORLA_PageLayer* page = kind == kPicturePage ? static_cast<VORLA_PageLayer*>(PicturePage::create(pictures))
                                                             : PicturePage::create({});
                if (!page) return nullptr;
                page->setEnablePageLayerAnimationOnEnter(curtains);
                Scene* scene = Scene::create();
                scene->addChild(page);
                return scene;
            },
            kPlainPage);
        dunedig::installPagePictures([this](int kind) {
            return kind == kPicturePage ? pictures : std::vector<std::string>{};
        });
    }

    void TearDown() override
    {
        dunedig::installPagePictures({});
        Clock::instance().useVirtual();
        PageFixture::TearDown();
    }

    TextureCache& cache() { return *game().director().getTextureCache(); }

    /// The picture page, built on the spot as the first scene, curtains off.
    Image builtDirectly()
    {
        game().run(dunedig::catalogueScene(kPicturePage, false));
        game().frames(2);
        return frame();
    }

    /// Leaves a plain page for the picture page; returns its first frame with the curtains
    /// gone, after checking every frame on the way.
    Image reachedThroughCurtains()
    {
        game().run(dunedig::catalogueScene(kPlainPage, false));
        game().frames(2);
        runningPage()->runScene(kPicturePage, true, dunedig::TRANSITION_CURTAINS);
        for (int f = 1; f <= 600; ++f) {
            game().frames(1);
            auto* page = dynamic_cast<PicturePage*>(runningPage());
            if (!page || page->sprites.empty()) continue;
            if (!builtAtFrame) builtAtFrame = f;
            for (Sprite* sprite : page->sprites) EXPECT_NE(sprite->getTexture(), nullptr);
            if (!page->getLeftCurtain() || !page->getLeftCurtain()->getParent()) return frame();
        }
        ADD_FAILURE() << "the curtains never opened";
        return {};
    }

    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> pictures;
    std::map<std::string, int> reads;
    std::mutex mutex;
    int slowReads = 0;
    /// The frame of the change in which the picture page first ran.
    int builtAtFrame = 0;
};

TEST_F(PagePicturesTest, ALoadBehindTheCurtainsGivesTheSamePixelsAsPicturesDecodedOnTheSpot)
{
    const Image direct = builtDirectly();
    ASSERT_FALSE(direct.empty());
    const uint64_t decodedOnTheSpot = cache().synchronousDecodes();
    cache().removeAllTextures();
    reads.clear();

    const Image behindCurtains = reachedThroughCurtains();
    EXPECT_EQ(builtAtFrame, 61) << "on the virtual clock the pictures are there when the curtains close";
    ASSERT_EQ(behindCurtains.byteSize(), direct.byteSize());
    EXPECT_TRUE(std::equal(direct.data(), direct.data() + direct.byteSize(), behindCurtains.data()));
    EXPECT_EQ(cache().synchronousDecodes(), decodedOnTheSpot + 1) << "the curtain picture alone, once";
    for (const std::string& picture : pictures) EXPECT_EQ(reads[picture], 1) << picture;
}

TEST_F(PagePicturesTest, OnTheRealClockTheClosedCurtainsWaitForASlowDiskAndThePageShowsEveryPicture)
{
    const Image reference = builtDirectly();
    cache().removeAllTextures();
    // On the real clock a picture arrives when its worker is done; here much later than the
    // curtains take to close, at sixty frames that run faster than real time.
    Clock::instance().useReal();
    slowReads = 400;
    const uint64_t before = cache().synchronousDecodes();
    const Image shown = reachedThroughCurtains();
    EXPECT_GT(builtAtFrame, 61) << "closed after 1.01 s, the curtains waited for the pictures";
    EXPECT_EQ(cache().synchronousDecodes(), before + 1) << "only the curtain picture was read on the spot";
    ASSERT_EQ(shown.byteSize(), reference.byteSize());
    // The frame the curtains leave is the page as it is built from its pictures.
    EXPECT_TRUE(std::equal(reference.data(), reference.data() + reference.byteSize(), shown.data()));
}

TEST_F(PagePicturesTest, TheNewPageKeepsItsPicturesAndThoseOnlyThePreviousPageShowedGo)
{
    files["plain.png"] = imageOf(4, 4, [](int, int) { return Pixel4{1, 2, 3, 255}; }).encodePng();
    files["sheet.png"] = imageOf(8, 4, [](int x, int) { return Pixel4{uint8_t(x * 30), 2, 3, 255}; }).encodePng();
    game().run(dunedig::catalogueScene(kPlainPage, false));
    game().frames(2);
    {
        RefPtr<Sprite> previous(Sprite::create("plain.png"));
        runningPage()->addChild(previous.get());
        // A sheet the frame cache keeps a frame of, as every sheet's list leaves its frames there.
        SpriteFrameCache::getInstance().addSpriteFrame(
            SpriteFrame::createWithTexture(cache().addImage("sheet.png"), {0.f, 0.f, 4.f, 4.f}), "sheet_left");
        runningPage()->addChild(Sprite::createWithSpriteFrameName("sheet_left"));
    }
    (void)reachedThroughCurtains();
    auto* page = dynamic_cast<PicturePage*>(runningPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPictures().size(), pictures.size());
    game().frames(2);
    EXPECT_EQ(cache().getTextureForKey("plain.png"), nullptr) << "the page that showed it is gone";
    EXPECT_EQ(cache().getTextureForKey("sheet.png"), nullptr) << "its frame in the frame cache does not keep it";
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("sheet_left"), nullptr);
    for (const std::string& picture : pictures) EXPECT_NE(cache().getTextureForKey(picture), nullptr) << picture;
}

}  // namespace
