#pragma once
// The command line of the game in a web page.
//
// The page hands over its address's query as arguments ("?lang=it&seed=3" arrives as
// --lang it --seed 3). An address is anyone's to write and send, so only the flags that
// a player or a browser test has a use for are taken, and a trace may only go to the
// in-memory /tmp/, never over the saved game. The window is the page's canvas, and the
// asset pack and the data folder are the page's own fixed folders.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace dunedig {

/// Where the page's file system holds the asset package and the kept data folder.
inline constexpr const char* kBrowserAssetsDir = "/assets";
inline constexpr const char* kBrowserDataDir = "/data";

struct BrowserArguments {
    std::vector<std::string> args;  // for checkLaunch; empty when error is set
    std::string error;              // one line naming the refused argument
};

/// The program's arguments for `pageArgs` and a canvas of `canvas` device pixels.
BrowserArguments browserArguments(const std::vector<std::string>& pageArgs, engine::Size2 canvas);

}  // namespace dunedig
