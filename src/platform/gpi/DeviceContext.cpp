/*
 * Stores a handle, kind and shared surface that stay fixed for life.
 */
#include "platform/gpi/DeviceContext.h"

#include "platform/gpi/Surface.h"

DeviceContext::DeviceContext(HDC handle, Kind kind, std::shared_ptr<::Surface> surface)
    : handle_(handle), kind_(kind), surface_(std::move(surface))
{
}
