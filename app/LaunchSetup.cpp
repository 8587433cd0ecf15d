#include "app/LaunchSetup.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "engine/runtime/Director.h"
#include "framework/localization/LanguageCode.h"
#include "framework/services/Trace.h"
#include "framework/services/TraceHooks.h"

namespace dunedig {

namespace fs = std::filesystem;

namespace {

// A folder holds the pack when the files the game cannot start without are there.
bool looksLikeAssetPack(const fs::path& dir)
{
    std::error_code ec;
    return fs::is_regular_file(dir / "data" / "MapPositions.xml", ec) && fs::is_directory(dir / "images", ec);
}

// True when `dir` exists as a writable folder, or could be created: its nearest
// existing ancestor is a writable folder.
bool canBeWritableFolder(const fs::path& dir)
{
    std::error_code ec;
    fs::path probe = fs::absolute(dir, ec);
    if (ec) return false;
    while (!probe.empty() && !fs::exists(probe, ec)) {
        if (probe == probe.parent_path()) return false;
        probe = probe.parent_path();
    }
    return fs::is_directory(probe, ec) && ::access(probe.c_str(), W_OK | X_OK) == 0;
}

// The PNG writer makes no folders: a screenshot needs its folder to be there already.
bool isWritableFolder(const fs::path& dir)
{
    std::error_code ec;
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

/// Makes `dir` with its parents; on failure `message` names it as `what` and gives the reason.
bool createFolder(const std::string& dir, const char* what, std::string& message)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec) return true;
    message = std::string("dunedig: cannot create ") + what + " '" + dir + "': " + ec.message();
    return false;
}

fs::path folderOf(const std::string& file)
{
    fs::path folder = fs::path(file).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

LaunchSetupResult fail(const std::string& message) { return {std::nullopt, 2, "dunedig: " + message}; }

std::string screenshotProblem(const std::string& file, const std::string& where)
{
    if (isWritableFolder(folderOf(file))) return {};
    return "the folder of the screenshot '" + file + "'" + where +
           " does not exist or cannot be written: create it first or give another path";
}

}  // namespace

LaunchSetupResult checkLaunch(const std::vector<std::string>& args)
{
    auto parsed = engine::parseLaunchOptions(args);
    if (!parsed.options) return fail(parsed.error);
    Launch launch{*parsed.options, {}};
    // A headless run is repeatable by default; a window run varies unless --seed is given.
    launch.seed = launch.options.seed ? *launch.options.seed
                  : launch.options.headless ? 1u
                                            : static_cast<uint64_t>(engine::Clock::monotonicSeconds() * 1e6);
    const engine::LaunchOptions& o = launch.options;
    if (o.showHelp) return {std::nullopt, 0, engine::launchUsage()};
    if (o.showVersion) return {std::nullopt, 0, engine::launchVersion()};

    std::string assets = o.assetsDir.empty() ? engine::FileUtils::getInstance().getAssetRoot() : o.assetsDir;
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        return fail("the asset folder '" + assets + "' does not exist: give the pack's folder with --assets DIR");
    }
    if (!looksLikeAssetPack(assets)) {
        return fail("'" + assets + "' is not the asset pack (no data/MapPositions.xml): give the pack's folder with --assets DIR");
    }
    launch.options.assetsDir = assets;

    if (!o.language.empty() && !isKnownLanguage(o.language)) {
        return fail("unknown language '" + o.language + "' for --lang: give one of " + knownLanguageCodes());
    }
    if (!o.scriptFile.empty()) {
        std::ifstream in(o.scriptFile, std::ios::binary);
        if (!fs::is_regular_file(o.scriptFile, ec) || !in) {
            return fail("cannot read the script '" + o.scriptFile + "': check the path given to --script");
        }
        std::stringstream text;
        text << in.rdbuf();
        auto script = engine::parseInputScript(text.str());
        if (!script.script) return fail("script " + o.scriptFile + " " + script.error);
        launch.script = std::move(*script.script);
        for (const engine::ScriptEvent& event : launch.script.events) {
            if (event.kind != engine::ScriptEvent::Kind::Screenshot) continue;
            std::string problem = screenshotProblem(event.argument, " in " + o.scriptFile);
            if (!problem.empty()) return fail(problem);
        }
    }
    if (!o.screenshotFile.empty()) {
        std::string problem = screenshotProblem(o.screenshotFile, "");
        if (!problem.empty()) return fail(problem);
    }
    if (!o.dataDir.empty() && !canBeWritableFolder(o.dataDir)) {
        return fail("the data folder '" + o.dataDir + "' cannot be written: give a writable folder with --data DIR");
    }
    if (!o.pageShotsDir.empty() && !canBeWritableFolder(o.pageShotsDir)) {
        return fail("the folder '" + o.pageShotsDir + "' cannot be written: give a writable folder with --page-shots DIR");
    }
    if (!o.traceFile.empty() && !canBeWritableFolder(folderOf(o.traceFile))) {
        return fail("the trace file '" + o.traceFile + "' cannot be written: give a path in a writable folder");
    }
    return {launch, 0, ""};
}

bool applyLaunch(const Launch& launch, std::string& message)
{
    const engine::LaunchOptions& o = launch.options;
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(o.assetsDir);
    if (!o.dataDir.empty()) {
        if (!createFolder(o.dataDir, "the data folder", message)) return false;
        files.setWritablePath(o.dataDir);
    }
    if (!o.pageShotsDir.empty() && !createFolder(o.pageShotsDir, "the folder", message)) return false;
    engine::UserDefault::getInstance().setDirectory(files.getWritablePath());

    if (o.headless) {
        engine::Clock::instance().useVirtual();
    } else {
        engine::Clock::instance().useReal();
    }
    engine::Random::seedArc4(launch.seed);
    engine::Random::srand(static_cast<unsigned>(launch.seed));

    auto& platform = engine::PlatformInfo::getInstance();
    if (!o.language.empty()) platform.setLanguageCode(o.language);
    if (o.apiLevel) platform.setApiLevel(*o.apiLevel);
    if (!o.hostVersion.empty()) platform.setHostVersion(o.hostVersion);
    platform.setWindowSize(o.windowSize);
    engine::Director::getInstance()->setWinSize(o.windowSize);

    if (o.headless) {
        engine::AudioEngine::instance().useRecording();
    } else {
        engine::AudioEngine::instance().useSdlMixer();  // falls back to recording without a sound device
    }
    if (!o.traceFile.empty() && !Trace::getInstance().open(o.traceFile)) {
        message = "dunedig: cannot write the trace file '" + o.traceFile + "'";
        return false;
    }
    if (Trace::getInstance().isOpen()) installTraceHooks();
    return true;
}

}  // namespace dunedig
