// The options loaded as the program loads them when started with these arguments.
#pragma once

#include <string>
#include <vector>

// `arguments` come after the program's name.
void LoadOptionsWith(std::vector<std::string> arguments);
