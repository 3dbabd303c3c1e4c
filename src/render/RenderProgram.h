// vorlix-render's run: reads the command, renders the analysis on the
// headless application and writes the file. Exit status 0 on success, 1 on
// a calculation or file error, 2 on bad usage. On a cluster of ranks, rank
// 0 writes every file and says every line; the others render for it.
#pragma once

#include <string>
#include <vector>

class RenderCluster;

class RenderProgram {
public:
    // The run on this process alone.
    static int run(const std::vector<std::string>& arguments);
    static int run(const std::vector<std::string>& arguments, RenderCluster& cluster);
};
