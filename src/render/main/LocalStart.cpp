// The renderer's cluster in the build without MPI: this process alone.
#include "render/LocalCluster.h"

std::unique_ptr<RenderCluster> startRenderCluster(int&, char**&)
{
    return std::make_unique<LocalCluster>();
}
