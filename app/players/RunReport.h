#pragma once
// What --autoplay and --monkey print when their run is over, on standard output: the
// player's own line, the live objects on the last page and after the engine has shut down
// (every count back to 0 there, or something outlived its page), and the peak memory.

#include <string>

#include "framework/base/LiveObjects.h"

namespace dunedig {

class AutoPlayer;
class MonkeyPlayer;

/// The process's resident memory now and at its peak, in kilobytes; 0 where unknown.
long residentKilobytes();
long peakResidentKilobytes();

/// Prints the report of a player's run once the runner has returned.
void printRunReport(const AutoPlayer& player);
void printRunReport(const MonkeyPlayer& player);

}  // namespace dunedig
