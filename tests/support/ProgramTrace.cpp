#include "tests/support/ProgramTrace.h"

#include <cstdio>
#include <fstream>
#include <regex>

namespace testsupport {

std::vector<nlohmann::json> readTraceLines(const std::filesystem::path& path)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

nlohmann::json firstPageLine(const std::vector<nlohmann::json>& lines, const std::string& name)
{
    for (const nlohmann::json& line : lines) {
        if (line.value("type", "") == "page" && line.value("name", "") == name) return line;
    }
    return nullptr;
}

std::string tapsOverHoleCore(const nlohmann::json& holeRect, double from, double until, double every)
{
    if (!holeRect.is_array() || holeRect.size() != 4 || every <= 0.0) return {};
    const double x = holeRect[0], y = holeRect[1], w = holeRect[2], h = holeRect[3];
    const double cx = x + w / 2, cy = y + h / 2;
    // Just inside the core's edges, which count as covered.
    const double dx = w / 4 - 1, dy = h / 4 - 1;
    const double points[][2] = {{cx, cy},      {cx - dx, cy - dy}, {cx + dx, cy - dy}, {cx + dx, cy + dy},
                                {cx - dx, cy + dy}, {cx, cy - dy},      {cx + dx, cy},      {cx, cy + dy},
                                {cx - dx, cy}};
    std::string script;
    char line[96];
    int i = 0;
    for (double t = from; t < until; t += every, ++i) {
        const double* p = points[i % 9];
        std::snprintf(line, sizeof line, "%.2f down 0 %.0f %.0f\n%.2f up 0\n", t, p[0], p[1], t + 0.05);
        script += line;
    }
    return script;
}

std::string copyCommittedScript(const std::string& name, const std::filesystem::path& to)
{
    std::ifstream in(std::filesystem::path(DUNEDIG_SOURCE_DIR) / "docs/screenshots" / name);
    std::ofstream out(to, std::ios::trunc);
    const std::regex runFor("run it for ([0-9]+) s");
    std::string seconds;
    for (std::string line; std::getline(in, line);) {
        std::smatch found;
        if (std::regex_search(line, found, runFor)) seconds = found[1];
        if (line.find("screenshot") == std::string::npos) out << line << '\n';
    }
    return seconds;
}

}  // namespace testsupport
