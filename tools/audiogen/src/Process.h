#pragma once
#include <string>
#include <vector>

namespace audiogen {

/// Runs the program argv[0], found on PATH, with the given arguments and no
/// shell in between (the texts we speak pass through untouched), and returns what
/// it wrote to standard output. Throws std::runtime_error naming the program if
/// it cannot be started or does not exit with status 0.
std::string runProgram(const std::vector<std::string>& argv);

} // namespace audiogen
