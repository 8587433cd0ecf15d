#include "engine/platform/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/base/NumberText.h"

namespace engine {

namespace {

bool parseDouble(const std::string& text, double& out)
{
    std::optional<double> value = engine::parseDouble(text);
    if (!value || !std::isfinite(*value)) return false;
    out = *value;
    return true;
}

template <class Int>
bool parseInt(const std::string& text, Int& out)
{
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSeconds(const std::string& text, std::optional<double>& out)
{
    double seconds = 0;
    if (!parseDouble(text, seconds) || seconds < 0 || seconds > kMaxRunSeconds) return false;
    out = seconds;
    return true;
}

bool parseSize(const std::string& text, Size2& out)
{
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

std::string launchUsage()
{
    return "usage: dunedig [--headless] [--size WxH] [--lang CODE] [--assets DIR] [--data DIR]\n"
           "               [--run-for SECONDS] [--screenshot FILE [--screenshot-at SECONDS]]\n"
           "               [--script FILE] [--trace FILE] [--seed N] [--api-level N] [--host-version V]\n";
}

LaunchParseResult parseLaunchOptions(const std::vector<std::string>& args)
{
    LaunchOptions options;
    using Setter = std::function<bool(const std::string&)>;
    auto seconds = [](double s) { return std::to_string(static_cast<long long>(s)); };
    const std::map<std::string, std::pair<Setter, std::string>> valued = {
        {"--size", {[&](const std::string& v) { return parseSize(v, options.windowSize); },
                    "give the window size as WIDTHxHEIGHT in pixels, each side 16 to " + std::to_string(kMaxWindowSide) +
                        ", for example --size 1024x768"}},
        {"--lang", {[&](const std::string& v) { options.language = v; return !v.empty(); },
                    "give a language code such as en, it or fr"}},
        {"--assets", {[&](const std::string& v) { options.assetsDir = v; return !v.empty(); },
                      "give the folder of the asset pack"}},
        {"--data", {[&](const std::string& v) { options.dataDir = v; return !v.empty(); },
                    "give a writable folder for the saved game"}},
        {"--run-for", {[&](const std::string& v) { return parseSeconds(v, options.runFor); },
                       "give the game time to run in seconds, at most " + seconds(kMaxRunSeconds) +
                           ", for example --run-for 3"}},
        {"--screenshot", {[&](const std::string& v) { options.screenshotFile = v; return !v.empty(); },
                          "give the PNG file to write"}},
        {"--screenshot-at", {[&](const std::string& v) { return parseSeconds(v, options.screenshotAt); },
                             "give the game time of the screenshot in seconds, at most " + seconds(kMaxRunSeconds)}},
        {"--script", {[&](const std::string& v) { options.scriptFile = v; return !v.empty(); },
                      "give the script file of timed input"}},
        {"--trace", {[&](const std::string& v) { options.traceFile = v; return !v.empty(); },
                     "give the file to write the trace to"}},
        {"--seed", {[&](const std::string& v) {
                        uint64_t seed = 0;
                        if (!parseInt(v, seed)) return false;
                        options.seed = seed;
                        return true;
                    },
                    "give a whole number, for example --seed 42"}},
        {"--api-level", {[&](const std::string& v) {
                             int level = 0;
                             if (!parseInt(v, level) || level < 1) return false;
                             options.apiLevel = level;
                             return true;
                         },
                         "give a positive whole number, for example --api-level 30"}},
        {"--host-version", {[&](const std::string& v) { options.hostVersion = v; return !v.empty(); },
                            "give a version string such as 1.2.0"}},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
            continue;
        }
        auto it = valued.find(arg);
        if (it == valued.end()) {
            return {std::nullopt, "unknown option '" + arg + "': run dunedig --help for the list of options"};
        }
        if (i + 1 >= args.size()) {
            return {std::nullopt, "option " + arg + " needs a value: " + it->second.second};
        }
        const std::string& value = args[++i];
        if (!it->second.first(value)) {
            return {std::nullopt, "bad value '" + value + "' for " + arg + ": " + it->second.second};
        }
    }
    if (options.screenshotAt && options.screenshotFile.empty()) {
        return {std::nullopt, "--screenshot-at needs --screenshot FILE as well"};
    }
    return {options, ""};
}

}  // namespace engine
