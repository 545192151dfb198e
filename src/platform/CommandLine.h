#pragma once

#include <string>
#include <vector>

namespace cfq {

// The arguments a program was started with, after its own name, in UTF-8.
// On Windows they are read from the UTF-16 command line, since the
// arguments of main arrive in the "ANSI" code page, which cannot hold every
// file name; elsewhere they are main's own.
std::vector<std::string> programArguments(int argc, char** argv);

} // namespace cfq
