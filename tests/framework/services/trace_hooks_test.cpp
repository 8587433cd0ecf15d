// Pure logic: sounds played through the facade and the engine, and stored
// settings of every type, come out of the trace as the documented JSON lines.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/services/Trace.h"
#include "framework/services/TraceHooks.h"
#include "tests/support/TestPaths.h"

namespace {

using dunedig::VORLA_AudioEngine;

class TraceHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::instance().useVirtual();
        engine::FileUtils::getInstance().setAssetRoot(DUNEDIG_ASSETS_DIR);
        engine::UserDefault::getInstance().setDirectory(dir.path().string());
        engine::AudioEngine::instance().useRecording();
        facade->resetForTesting();
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath));
        dunedig::installTraceHooks();
    }
    void TearDown() override
    {
        dunedig::uninstallTraceHooks();
        dunedig::Trace::getInstance().close();
        facade->resetForTesting();
        engine::UserDefault::getInstance().setDirectory("");
    }
    std::vector<std::string> lines()
    {
        std::ifstream in(tracePath);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    testsupport::TempDir dir;
    std::string tracePath = (dir.path() / "trace.jsonl").string();
    VORLA_AudioEngine* facade = VORLA_AudioEngine::sharedInstance();
};

TEST_F(TraceHooks, SoundsMusicAndStops)
{
    const int boing = facade->playEffect("boing.mp3");
    const int glitter = facade->playEffect("Glitter1.mp3", true);
    const int logo = facade->playBackgroundMusic("logoSoundTrack.mp3", false);
    const int theme = facade->playBackgroundMusic("maintheme2.mp3", true);
    facade->stopEffect(glitter);
    auto& audio = engine::AudioEngine::instance();
    const int direct = audio.play2d(engine::FileUtils::getInstance().fullPathForFilename("tap2_fase1.mp3"));
    facade->playEffect("no_such_sound.mp3");
    ASSERT_GE(direct, 0);

    const std::string t = R"({"t":0.0,)";
    auto id = [](int value) { return std::to_string(value); };
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           t + R"("type":"sound","file":"boing.mp3","id":)" + id(boing) + R"(,"loop":false})",
                           t + R"("type":"sound","file":"Glitter1.mp3","id":)" + id(glitter) + R"(,"loop":true})",
                           t + R"("type":"music","file":"logoSoundTrack.mp3","id":)" + id(logo) + R"(,"loop":false})",
                           t + R"("type":"sound-stop","id":)" + id(logo) + "}",
                           t + R"("type":"music","file":"maintheme2.mp3","id":)" + id(theme) + R"(,"loop":true})",
                           t + R"("type":"sound-stop","id":)" + id(glitter) + "}",
                           t + R"("type":"sound","file":"tap2_fase1.mp3","id":)" + id(direct) + R"(,"loop":false})",
                       }));
}

TEST_F(TraceHooks, SettingsAreTypedByTheirStoredKind)
{
    auto& store = engine::UserDefault::getInstance();
    store.setBoolForKey("SFX_DISABLED", true);
    store.setIntegerForKey("POS_PEDINA", 1);
    store.setFloatForKey("Map_ZOOM", 0.2f);
    store.setDoubleForKey("Map_POSX", -1.5);
    store.setStringForKey("AUDIO_LANGUAGE ", "it");
    store.setStringForKey("LAST_VERSION_INSTALLED", "1.0");
    store.setStringForKey("text_true", "true");  // strings that look like other kinds stay strings
    store.setStringForKey("text_number", "12");
    store.setStringForKey("empty", "");

    const std::string t = R"({"t":0.0,"type":"setting",)";
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           t + R"("key":"SFX_DISABLED","value":true})",
                           t + R"("key":"POS_PEDINA","value":1})",
                           t + R"("key":"Map_ZOOM","value":0.2})",
                           t + R"("key":"Map_POSX","value":-1.5})",
                           t + R"("key":"AUDIO_LANGUAGE ","value":"it"})",
                           t + R"("key":"LAST_VERSION_INSTALLED","value":"1.0"})",
                           t + R"("key":"text_true","value":"true"})",
                           t + R"("key":"text_number","value":"12"})",
                           t + R"("key":"empty","value":""})",
                       }));
}

}  // namespace
