/*
 * Ends the job through std::exit, which skips destructors of local objects.
 */
#include "render/LocalCluster.h"

#include <cstdlib>

void LocalCluster::endJob(int status)
{
    std::exit(status);
}
