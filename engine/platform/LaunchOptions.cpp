#include "engine/platform/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>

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

using Setter = std::function<bool(const std::string&)>;

// One option of the command line: how it is written, what its value is, what it does and
// its default (the help line), the fix for a bad value, and what it sets.
struct Option {
    std::string flag;
    std::string value;  // the value's name in the help; empty for a switch
    std::string help;
    std::string fix;
    Setter set;         // for a switch, called with an empty value
};

std::string secondsText(double s) { return std::to_string(static_cast<long long>(s)); }

template <class Int>
Setter wholeNumber(std::optional<Int>& out, Int lowest, Int highest)
{
    return [&out, lowest, highest](const std::string& v) {
        Int n = 0;
        if (!parseInt(v, n) || n < lowest || n > highest) return false;
        out = n;
        return true;
    };
}

Setter text(std::string& out)
{
    return [&out](const std::string& v) {
        out = v;
        return !v.empty();
    };
}

Setter on(bool& out)
{
    return [&out](const std::string&) { return out = true; };
}

// Every option, setting the fields of `o`; the help text is built from the same list.
std::vector<Option> optionTable(LaunchOptions& o)
{
    const std::string maxSide = std::to_string(kMaxWindowSide);
    const std::string maxSeconds = secondsText(kMaxRunSeconds);
    return {
        {"--headless", "", "no window: offscreen drawing, a virtual clock of 1/60 s a frame, recorded sound (default: a window)",
         "", on(o.headless)},
        {"--size", "WxH", "the window in pixels, each side 16 to " + maxSide + " (default: 1024x768)",
         "give the window size as WIDTHxHEIGHT in pixels, each side 16 to " + maxSide + ", for example --size 1024x768",
         [&o](const std::string& v) { return parseSize(v, o.windowSize); }},
        {"--lang", "CODE", "the language: en, zh, fr, it, de, es, ru, ko, ja or pt (default: from LC_ALL, LC_MESSAGES or LANG, else en)",
         "give a language code such as en, it or fr", text(o.language)},
        {"--assets", "DIR", "the asset pack's folder (default: the assets folder beside the program)",
         "give the folder of the asset pack", text(o.assetsDir)},
        {"--data", "DIR", "the writable folder of the saved game (default: the user's data folder)",
         "give a writable folder for the saved game", text(o.dataDir)},
        {"--run-for", "SECONDS",
         "stop after this much game time, at most " + maxSeconds +
             " s (default: headless, 1 s after the script's last line, 10 s without a script, or when "
             "--autoplay or --monkey ends; in a window, when it is closed)",
         "give the game time to run in seconds, at most " + maxSeconds + ", for example --run-for 3",
         [&o](const std::string& v) { return parseSeconds(v, o.runFor); }},
        {"--screenshot", "FILE", "write a PNG of the window to FILE (default: none)", "give the PNG file to write",
         text(o.screenshotFile)},
        {"--screenshot-at", "SECONDS", "the game time of --screenshot (default: the end of the run)",
         "give the game time of the screenshot in seconds, at most " + maxSeconds,
         [&o](const std::string& v) { return parseSeconds(v, o.screenshotAt); }},
        {"--script", "FILE",
         "timed input, one event a line: '1.50 down 0 512 300', 'move', 'up 0', 'key back', 'screenshot F' "
         "(default: none)",
         "give the script file of timed input", text(o.scriptFile)},
        {"--trace", "FILE", "write what happened (pages, sounds, saves) to FILE as JSON lines (default: none)",
         "give the file to write the trace to", text(o.traceFile)},
        {"--seed", "N", "the seed of every random source (default: 1 headless, the clock in a window)",
         "give a whole number, for example --seed 42", wholeNumber<uint64_t>(o.seed, 0, UINT64_MAX)},
        {"--api-level", "N", "the system API level the game is told (default: 30)",
         "give a positive whole number, for example --api-level 30", wholeNumber<int>(o.apiLevel, 1, INT32_MAX)},
        {"--host-version", "V", "the host application's version the game is told (default: " DUNEDIG_VERSION ")",
         "give a version string such as 1.2.0", text(o.hostVersion)},
        {"--autoplay", "",
         "a built-in player plays the expedition with touches at a child's pace, then exits 0; 1 when a page "
         "holds it up (default: off)",
         "", on(o.autoplay)},
        {"--autoplay-sites", "N", "with --autoplay, stop after N sites (default: every site)",
         "give the number of sites, for example --autoplay-sites 1", wholeNumber<int>(o.autoplaySites, 1, 1000)},
        {"--page-shots", "DIR", "with --autoplay, a PNG of every page it passes, written to DIR (default: none)",
         "give the folder for the pictures", text(o.pageShotsDir)},
        {"--monkey", "N",
         "N random touches, drags, pinches, holds and keys at a child's pace on whatever shows, then exit 0 "
         "(default: off)",
         "give the number of events, 1 to " + std::to_string(kMaxMonkeyEvents) + ", for example --monkey 1000",
         wholeNumber<long>(o.monkeyEvents, 1, kMaxMonkeyEvents)},
        {"--version", "", "print the version and exit", "", on(o.showVersion)},
        {"--help", "", "print this help and exit (also -h)", "", on(o.showHelp)},
    };
}

}  // namespace

std::string launchUsage()
{
    LaunchOptions ignored;
    std::string out = "usage: dunedig [OPTION]...\n";
    for (const Option& option : optionTable(ignored)) {
        std::string head = "  " + option.flag + (option.value.empty() ? "" : " " + option.value);
        head.resize(std::max<std::size_t>(head.size() + 2, 27), ' ');
        out += head + option.help + "\n";
    }
    return out;
}

std::string launchVersion() { return std::string("dunedig ") + DUNEDIG_VERSION; }

LaunchParseResult parseLaunchOptions(const std::vector<std::string>& args)
{
    LaunchOptions options;
    const std::vector<Option> table = optionTable(options);
    auto find = [&table](const std::string& flag) -> const Option* {
        for (const Option& option : table) {
            if (option.flag == flag || (flag == "-h" && option.flag == "--help")) return &option;
        }
        return nullptr;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = find(arg);
        if (!option) {
            return {std::nullopt, "unknown option '" + arg + "': run dunedig --help for the list of options"};
        }
        if (option->value.empty()) {
            option->set("");
            continue;
        }
        if (i + 1 >= args.size()) return {std::nullopt, "option " + arg + " needs a value: " + option->fix};
        const std::string& value = args[++i];
        if (!option->set(value)) return {std::nullopt, "bad value '" + value + "' for " + arg + ": " + option->fix};
    }
    if (options.screenshotAt && options.screenshotFile.empty()) {
        return {std::nullopt, "--screenshot-at needs --screenshot FILE as well"};
    }
    if ((options.autoplaySites || !options.pageShotsDir.empty()) && !options.autoplay) {
        return {std::nullopt, std::string(options.autoplaySites ? "--autoplay-sites" : "--page-shots") +
                                  " goes with --autoplay: add --autoplay or leave it out"};
    }
    if (options.autoplay && options.monkeyEvents) {
        return {std::nullopt, "--autoplay and --monkey each play on their own: give one of them"};
    }
    if ((options.autoplay || options.monkeyEvents) && !options.scriptFile.empty()) {
        return {std::nullopt, std::string(options.autoplay ? "--autoplay" : "--monkey") +
                                  " makes its own input: leave out --script"};
    }
    return {options, ""};
}

}  // namespace engine
