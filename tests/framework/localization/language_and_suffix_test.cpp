// Pure logic: language codes, the language variants of asset names in a small
// asset folder written by the test, and the stored audio language.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/UserDefault.h"
#include "framework/localization/LanguageCode.h"
#include "framework/localization/LocalizedSuffix.h"
#include "tests/support/TestPaths.h"

namespace {

using dunedig::addLocalizedAudioSuffix;
using dunedig::addLocalizedSuffix;

TEST(LanguageCode, TranslatedLanguagesKeepTheirCodeOthersAreEnglish)
{
    const std::pair<const char*, const char*> cases[] = {
        {"zh", "zh"}, {"fr", "fr"}, {"it", "it"}, {"de", "de"}, {"es", "es"},    {"ru", "ru"},
        {"ko", "ko"}, {"ja", "ja"}, {"pt", "pt"}, {"en", "en"}, {"nl", "en"},    {"hu", "en"},
        {"IT", "it"}, {"pt-BR", "pt"}, {"de_AT.UTF-8", "de"}, {"", "en"}, {"C", "en"}, {"ita", "en"},
    };
    for (auto [device, code] : cases) EXPECT_EQ(dunedig::localizedLanguageCode(device), code) << device;
}

TEST(LanguageCode, OnlyEnglishAndTheTranslationsAreKnownByName)
{
    const std::pair<const char*, bool> cases[] = {
        {"en", true}, {"ja", true}, {"DE", true}, {"pt-BR", true}, {"it_IT.UTF-8", true},
        {"nl", false}, {"xx", false}, {"dutch", false}, {"", false}, {"e", false},
    };
    for (auto [language, known] : cases) EXPECT_EQ(dunedig::isKnownLanguage(language), known) << language;
    EXPECT_EQ(dunedig::knownLanguageCodes(), "en, zh, fr, it, de, es, ru, ko, ja, pt");
}

class Variants : public ::testing::Test {
protected:
    void SetUp() override
    {
        write("logo_it.png", "picture");
        write("logo_fr.png", "");  // present but empty: not usable
        write("logo_de", "picture");
        write("voice_es.mp3", "sound");
        engine::FileUtils::getInstance().setAssetRoot(assets.path().string());
        engine::UserDefault::getInstance().setDirectory(data.path().string());
    }
    void TearDown() override
    {
        engine::PlatformInfo::getInstance().setLanguageCode("en");
        engine::FileUtils::getInstance().setAssetRoot(DUNEDIG_ASSETS_DIR);
    }
    void write(const char* name, const char* bytes) { std::ofstream(assets.path() / name) << bytes; }
    void useLanguage(const char* code) { ASSERT_TRUE(engine::PlatformInfo::getInstance().setLanguageCode(code)); }

    testsupport::TempDir assets;
    testsupport::TempDir data;
};

TEST_F(Variants, DeviceLanguageVariantOrEnglish)
{
    struct Case {
        const char* language;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        {"it", "png", "logo_it.png"}, {"fr", "png", "logo_en.png"}, {"ru", "png", "logo_en.png"},
        {"nl", "png", "logo_en.png"}, {"de", "", "logo_de"},        {"it", "", "logo_en"},
    };
    for (const Case& c : cases) {
        useLanguage(c.language);
        EXPECT_EQ(addLocalizedSuffix("logo", c.ext), c.expected) << c.language << " " << c.ext;
    }
    EXPECT_EQ(addLocalizedSuffix(static_cast<const char*>(nullptr), nullptr), "_en");
}

TEST_F(Variants, AudioLanguageIsStoredApartFromTheDeviceLanguage)
{
    useLanguage("it");
    EXPECT_EQ(dunedig::currentAudioLanguage(), "it");
    EXPECT_EQ(addLocalizedAudioSuffix("voice", "mp3"), "voice_en.mp3");

    dunedig::setCurrentAudioLanguage("es");
    EXPECT_EQ(dunedig::currentAudioLanguage(), "es");
    EXPECT_EQ(addLocalizedAudioSuffix("voice", "mp3"), "voice_es.mp3");
    EXPECT_EQ(addLocalizedSuffix("logo", "png"), "logo_it.png");  // pictures still follow the device

    // Flushed at once, under the key with its trailing blank.
    engine::UserDefault reread(data.path().string());
    EXPECT_EQ(reread.getStringForKey("AUDIO_LANGUAGE "), "es");
}

}  // namespace
