#pragma once
// Reading what a run of the program wrote with --trace, and script lines aimed at what
// its page lines describe.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

/// The JSON lines of a trace file, in order; lines that do not parse are left out.
std::vector<nlohmann::json> readTraceLines(const std::filesystem::path& path);

/// The first "page" line of the page named `name`; null JSON when there is none.
nlohmann::json firstPageLine(const std::vector<nlohmann::json>& lines, const std::string& name);

/// Script lines (for --script) that tap, one tap every `every` seconds from `from` until
/// `until`, in turn the middle, the corners and the middles of the edges of the core of an
/// entrance page's hole: the middle half of its rectangle ([x, y, w, h], y up) each way,
/// which the page checks for covering blocks. Any block covering the core takes some of
/// these taps; once the hole is offered the next tap lands on it.
std::string tapsOverHoleCore(const nlohmann::json& holeRect, double from, double until, double every = 0.4);

/// Writes the committed script docs/screenshots/`name` to `to` without its screenshot lines,
/// which would write into the source tree. Returns the run time its header asks for (the N
/// of "run it for N s"); empty when the script cannot be read or names none.
std::string copyCommittedScript(const std::string& name, const std::filesystem::path& to);

}  // namespace testsupport
