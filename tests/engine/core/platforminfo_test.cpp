#include "engine/core/PlatformInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::PlatformInfo;

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlatformInfo, LanguageCodeFromLocaleNames)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"it", "it"},          {"IT", "it"},       {"de_DE.UTF-8", "de"}, {"pt-BR", "pt"},
        {"fr@euro", "fr"},     {"ja.eucJP", "ja"}, {"C", std::nullopt},   {"POSIX", std::nullopt},
        {"", std::nullopt},    {"deu", std::nullopt}, {"d", std::nullopt}, {"1x_YY", std::nullopt},
        {"_US", std::nullopt}, {"C.UTF-8", std::nullopt},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(PlatformInfo::parseLanguageCode(locale), expected) << locale;
    }
}

TEST(PlatformInfo, EnvironmentPrecedence)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {nullptr, "ko_KR", "ru_RU", "ko"},
        {"zh_CN.UTF-8", "ko_KR", "ru_RU", "zh"},
        {"", "", "es_ES", "es"},
        {"C", nullptr, "it_IT", "en"},  // a set LC_ALL wins even when it says nothing about language
        {nullptr, nullptr, "nonsense", "en"},
    };
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(PlatformInfo::languageFromEnvironment(), c.expected);
        EXPECT_EQ(PlatformInfo().languageCode(), c.expected);
    }
}

TEST(PlatformInfo, DefaultsAndSetters)
{
    PlatformInfo info;
    EXPECT_EQ(info.apiLevel(), 30);
    EXPECT_EQ(info.hostVersion(), DUNEDIG_VERSION);
    EXPECT_EQ(info.windowSize(), engine::Size2());

    EXPECT_TRUE(info.setLanguageCode("FR_ca"));
    EXPECT_EQ(info.languageCode(), "fr");
    EXPECT_FALSE(info.setLanguageCode("french"));
    EXPECT_EQ(info.languageCode(), "fr") << "a rejected code must not change the language";

    info.setApiLevel(22);
    info.setHostVersion("2.3.1");
    info.setWindowSize({1024, 768});
    EXPECT_EQ(info.apiLevel(), 22);
    EXPECT_EQ(info.hostVersion(), "2.3.1");
    EXPECT_EQ(info.windowSize(), engine::Size2(1024, 768));
}

}  // namespace
