#pragma once

#include <string>
#include <vector>

namespace tessaro::host {

// Runs the host program. Qt sees only the program path; every argument after it belongs
// to the application and reaches its entry point unchanged, in UTF-8.
int runHost(char *programPath, const std::vector<std::string> &arguments);

}  // namespace tessaro::host
