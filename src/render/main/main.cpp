// vorlix-render: every analysis of the explorer rendered without a display,
// on this process alone or, in the MPI build, on every rank of a job.
#include <string>
#include <vector>

#include "render/RenderCluster.h"
#include "render/RenderProgram.h"

int main(int argc, char** argv)
{
    std::unique_ptr<RenderCluster> cluster = startRenderCluster(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = RenderProgram::run(arguments, *cluster);
    cluster.reset();
    return status;
}
