/*
 * Keeps one process-wide share pointer; release and acquire let readers see a built share.
 */
#include "plot/UnitShare.h"

namespace {

std::atomic<UnitShare*> current{nullptr};

} // namespace

UnitShare* UnitShare::installed()
{
    return current.load(std::memory_order_acquire);
}

void UnitShare::install(UnitShare* share)
{
    current.store(share, std::memory_order_release);
}
