// vorlix-render's run: reads the command, renders the analysis on the
// headless application and writes the file. Exit status 0 on success, 1 on
// a calculation or file error, 2 on bad usage.
#pragma once

#include <string>
#include <vector>

class RenderProgram {
public:
    static int run(const std::vector<std::string>& arguments);
};
