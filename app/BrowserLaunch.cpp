#include "app/BrowserLaunch.h"

#include <set>

namespace dunedig {

namespace {

const std::set<std::string> kPageFlags = {"--lang", "--seed", "--trace"};
constexpr std::string_view kTraceFolder = "/tmp/";

BrowserArguments refuse(const std::string& message) { return {{}, "dunedig: " + message}; }

}  // namespace

BrowserArguments browserArguments(const std::vector<std::string>& pageArgs, engine::Size2 canvas)
{
    BrowserArguments result;
    for (size_t i = 0; i < pageArgs.size(); i += 2) {
        const std::string& flag = pageArgs[i];
        if (!kPageFlags.count(flag)) {
            return refuse("the page address may set only lang, seed and trace, not '" + flag + "'");
        }
        if (i + 1 >= pageArgs.size()) return refuse(flag + " needs a value in the page address");
        const std::string& value = pageArgs[i + 1];
        if (flag == "--trace" && (value.rfind(kTraceFolder, 0) != 0 || value.find("..") != std::string::npos ||
                                  value.size() == kTraceFolder.size())) {
            return refuse("a trace from the page address goes to a file in /tmp/, not '" + value + "'");
        }
        result.args.push_back(flag);
        result.args.push_back(value);
    }
    result.args.insert(result.args.end(),
                       {"--size", std::to_string(static_cast<int>(canvas.width)) + "x" +
                                      std::to_string(static_cast<int>(canvas.height)),
                        "--assets", kBrowserAssetsDir, "--data", kBrowserDataDir});
    return result;
}

}  // namespace dunedig
