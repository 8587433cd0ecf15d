// Toolkit labels: the font records, their offsets, the shadow, and the system font
// of the languages the game's faces do not cover. Layout only, no GL.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "framework/text/FontRecord.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PackCopy.h"

namespace {

using namespace engine;
using dunedig::_csFont;
using dunedig::VORLA_LabelTTF;

class LabelTTFTest : public ::testing::Test {
protected:
    void TearDown() override { PlatformInfo::getInstance().setLanguageCode(language_); }
    testsupport::GameHarness harness_;
    std::string language_ = PlatformInfo::getInstance().languageCode();
};

TEST_F(LabelTTFTest, RecordsKeepTheirFilesAndFactors)
{
    struct Row {
        const char* file;
        float factor;
        const char* file2;
        float factor2;
    };
    const Row rows[] = {
        {"LuckiestGuy.ttf", -0.1f, "Trebuchet MS Bold.ttf", 0.05f},
        {"LuckiestGuy.ttf", -0.1f, "LuckiestGuy.ttf", -0.1f},
        {"Trebuchet MS.ttf", 0.05f, "Trebuchet MS.ttf", 0.05f},
        {"billabong.ttf", 0.05f, "billabong.ttf", 0.05f},
    };
    ASSERT_EQ(dunedig::kFontRecords.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const _csFont& record = *dunedig::kFontRecords[i];
        EXPECT_EQ(record.fontFile, rows[i].file);
        EXPECT_FLOAT_EQ(record.offsetFactor, rows[i].factor);
        EXPECT_EQ(record.fontFile2, rows[i].file2);
        EXPECT_FLOAT_EQ(record.offsetFactor2, rows[i].factor2);

        // Each record's face is in the pack, and its label takes the first pair's offset.
        RefPtr<VORLA_LabelTTF> label = VORLA_LabelTTF::create("Dig", record, 40.f, false);
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->isUsingSystemFont());
        EXPECT_EQ(label->getFontFile(), rows[i].file);
        EXPECT_FLOAT_EQ(label->getOffset(), rows[i].factor * 40.f);
    }
}

TEST_F(LabelTTFTest, ChineseRussianKoreanAndJapaneseUseTheSystemFont)
{
    struct Case {
        const char* language;
        bool system;
    };
    const Case cases[] = {{"zh", true}, {"ru", true}, {"ko", true}, {"ja", true}, {"en", false},
                          {"it", false}, {"fr", false}, {"de", false}, {"es", false}, {"pt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(PlatformInfo::getInstance().setLanguageCode(c.language));
        RefPtr<VORLA_LabelTTF> label = VORLA_LabelTTF::create("Привет 你好", dunedig::kFontLuckiestGuy, 30.f, true);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->isSystemFontForced(), c.system);
        EXPECT_EQ(label->getFontFile(), c.system ? "dummy" : "LuckiestGuy.ttf");
        EXPECT_FLOAT_EQ(label->getOffset(), c.system ? 0.f : -3.f);
        EXPECT_GT(label->getContentSize().width, 0.f);
    }
}

TEST_F(LabelTTFTest, ShadowBoxAndAlignment)
{
    RefPtr<VORLA_LabelTTF> plain = VORLA_LabelTTF::create("Hello", dunedig::kFontTrebuchet, 20.f, false);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->isShadowEnabled());
    EXPECT_EQ(plain->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(plain->getVerticalAlignment(), TextVAlignment::Top);
    EXPECT_EQ(plain->getDimensions(), (Size2{0.f, 0.f}));

    RefPtr<VORLA_LabelTTF> boxed = VORLA_LabelTTF::create("Hello there, little archaeologist", dunedig::kFontTrebuchet,
                                                          20.f, true, {120.f, 0.f}, TextHAlignment::Left);
    ASSERT_TRUE(boxed);
    EXPECT_TRUE(boxed->isShadowEnabled());
    EXPECT_EQ(boxed->getShadowOffset(), (Point2{-2.f, -2.f}));
    EXPECT_FLOAT_EQ(boxed->getShadowColor().a, 100.f / 255.f);
    EXPECT_FLOAT_EQ(boxed->getShadowColor().r, 0.f);
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::Top);
    EXPECT_FLOAT_EQ(boxed->getContentSize().width, 120.f);
    EXPECT_GT(boxed->getLineCount(), 1u);
}

TEST_F(LabelTTFTest, AFaceThatCannotBeOpenedGivesWayToTheSecondOrTheSystemFont)
{
    testing::internal::CaptureStderr();
    const _csFont missing{"NoSuchFace.ttf", 0.05f, "NoSuchFace.ttf", 0.05f};
    RefPtr<VORLA_LabelTTF> label = VORLA_LabelTTF::create("Hello", missing, 20.f, false);
    ASSERT_TRUE(label) << "a label is made all the same";
    EXPECT_TRUE(label->isUsingSystemFont());
    EXPECT_GT(label->getContentSize().width, 0.f);
    EXPECT_FLOAT_EQ(label->getOffset(), 0.f) << "the system font needs no offset";
    ASSERT_TRUE(RefPtr<VORLA_LabelTTF>(VORLA_LabelTTF::create("Again", missing, 30.f, true)));

    const _csFont secondWorks{"NoSuchDisplayFace.ttf", -0.1f, "Trebuchet MS Bold.ttf", 0.05f};
    RefPtr<VORLA_LabelTTF> second = VORLA_LabelTTF::create("Hello", secondWorks, 20.f, false);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isUsingSystemFont());
    EXPECT_EQ(second->getFontFile(), "Trebuchet MS Bold.ttf");
    EXPECT_FLOAT_EQ(second->getOffset(), 0.05f * 20.f) << "the second face's own offset";

    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log,
              "dunedig: the font 'NoSuchFace.ttf' cannot be opened; its labels are drawn in 'fallback/wqy-microhei.ttc'\n"
              "dunedig: the font 'NoSuchDisplayFace.ttf' cannot be opened; its labels are drawn in "
              "'fallback/wqy-microhei.ttc'\n")
        << "one line for each face, not one for each label";

    EXPECT_FALSE(VORLA_LabelTTF::create("Hello", dunedig::kFontTrebuchet, 0.f, false));
    EXPECT_FALSE(VORLA_LabelTTF::create("Hello", dunedig::kFontTrebuchet, -3.f, false));
    // Where the system font is used anyway, the record's face is never opened.
    PlatformInfo::getInstance().setLanguageCode("ja");
    EXPECT_TRUE(RefPtr<VORLA_LabelTTF>(VORLA_LabelTTF::create("こんにちは", missing, 20.f, false)));
    // Text that is not UTF-8 still makes a label.
    PlatformInfo::getInstance().setLanguageCode("en");
    EXPECT_TRUE(RefPtr<VORLA_LabelTTF>(VORLA_LabelTTF::create("\xff\xfe bad", dunedig::kFontTrebuchet, 20.f, true)));
}

TEST_F(LabelTTFTest, ShrinkToFitStepsDownUntilTheTextAndEveryWordFitTheirPlate)
{
    struct Case {
        const char* text;
        Size2 box;    // the label's own box (0: none)
        Size2 plate;  // what it must fit
        float floor;
        bool fits;
    };
    const Case cases[] = {
        {"Reset", {}, {400.f, 100.f}, 20.f, true},                      // fits as it is
        {"Zurücksetzen", {}, {120.f, 100.f}, 10.f, true},               // too wide: smaller
        {"Zurücksetzen", {}, {40.f, 100.f}, 30.f, false},               // not even at the floor
        {"Die Expedition beginnt wieder", {200.f, 0.f}, {200.f, 0.f}, 10.f, true},   // wraps, no word broken
        {"Expeditionsfortschritt", {150.f, 0.f}, {150.f, 0.f}, 10.f, true},  // one long word: smaller
        {"one two three four five six", {120.f, 0.f}, {120.f, 60.f}, 10.f, true},  // too many lines: smaller
        {"おとなのかたへ：こたえをタップしてください", {150.f, 0.f}, {150.f, 0.f}, 30.f, true},  // breaks anywhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<VORLA_LabelTTF> label =
            VORLA_LabelTTF::create(c.text, dunedig::kFontTrebuchet, 40.f, false, c.box, TextHAlignment::Left);
        ASSERT_TRUE(label);
        const float offsetPerPoint = label->getOffset() / label->getFontSize();
        EXPECT_EQ(label->shrinkToFit(c.plate, c.floor), c.fits);
        EXPECT_GE(label->getFontSize(), c.floor);
        EXPECT_FLOAT_EQ(label->getOffset(), offsetPerPoint * label->getFontSize()) << "the offset follows the size";
        if (c.fits) {
            EXPECT_TRUE(label->fitsIn(c.plate));
            EXPECT_LE(label->getLayout().textSize.width, c.plate.width + 0.5f);
        }
    }
}

TEST_F(LabelTTFTest, DamagedFontFilesOfThePackStillMakeLabels)
{
    testsupport::PackCopy pack;
    const std::string font = "fonts/Trebuchet MS.ttf";
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"empty", ""},
        {"truncated", testsupport::PackCopy::headOf(font, 2000)},
        {"junk", std::string(4096, '\x5a')},
    };
    FileUtils::getInstance().setAssetRoot(pack.root().string());
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(name);
        pack.put(font, bytes);
        RefPtr<VORLA_LabelTTF> label = VORLA_LabelTTF::create("Music", dunedig::kFontTrebuchet, 24.f, false);
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->isUsingSystemFont());
        EXPECT_GT(label->getContentSize().width, 0.f);
    }
}

}  // namespace
