#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"

namespace mf {

// --jobs N: the autoplay's levels, each played by its own headless child of this binary,
// N at a time. A child gets the rest of the command line, its one level, and scratch
// copies of the prefs; its report, standard error, trace and analytics are passed on in
// level order once every level has ended. Returns the exit code: 1 when a level was
// lost (not won, or its child did not end normally), else 0.
int runLevelJobs(const CommandLine& line, const std::vector<std::string>& arguments);

}  // namespace mf
