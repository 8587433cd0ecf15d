/*
 * Prints the closing report of a run, from what the player recorded and from figures read at the
 * moment of printing. Both overloads start with the player's summary and share printCommon for the
 * object counts and the peak memory, which comes from the kernel's status file.
 */
#include "app/players/RunReport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/players/AutoPlayer.h"
#include "app/players/MonkeyPlayer.h"

namespace dunedig {

namespace {

long statusField(const char* field)
{
    std::ifstream status("/proc/self/status");
    // The colon keeps a field from matching a longer one that begins the same way.
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        // atol skips the padding before the number and stops at the unit after it.
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    }
    return 0;
}

void printCommon(const LiveObjects& atEnd)
{
    std::printf("live objects on the last page: %s\n", describeLiveObjects(atEnd).c_str());
    // Counted at this call, while `atEnd` was taken as the player finished, so the engine must be
    // down by now.
    std::printf("live objects after shutting down: %s\n", describeLiveObjects(countLiveObjects()).c_str());
    std::printf("peak resident memory: %ld MB\n", peakResidentKilobytes() / 1024);
}

}  // namespace

long residentKilobytes() { return statusField("VmRSS"); }

long peakResidentKilobytes() { return statusField("VmHWM"); }

void printRunReport(const AutoPlayer& player)
{
    std::printf("%s\n", player.summary().c_str());
    if (!player.siteTimes().empty()) {
        std::string line = "game time per site:";
        for (const auto& [site, seconds] : player.siteTimes()) {
            char item[48];
            std::snprintf(item, sizeof item, " %d %.1f s", site, seconds);
            line += item;
        }
        std::printf("%s\n", line.c_str());
    }
    printCommon(player.liveAtEnd());
    if (!player.failure().empty()) std::fprintf(stderr, "dunedig: autoplay: %s\n", player.failure().c_str());
}

void printRunReport(const MonkeyPlayer& player)
{
    std::printf("%s\n", player.summary().c_str());
    printCommon(player.liveAtEnd());
}

}  // namespace dunedig
