#pragma once
// tiptoe --figures FILE: the difficulty figures of a hand-written winning replay, the same line
// --solve prints for a run it found, so that the campaign's difficulty table can be drawn from the
// replays that prove each level.
#include <cstdio>

#include "app/options.h"

namespace tiptoe {

// Plays options.figures (a segment replay that expects "won"), measures it with each segment's
// slack and prints the figures as one JSON line on `out`. Exit status 0; 1, with the reason on
// stderr, when the file is no such replay or does not win.
int RunFigures(const Options& options, std::FILE* out);

}  // namespace tiptoe
