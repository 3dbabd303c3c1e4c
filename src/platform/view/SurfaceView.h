// A widget that shows the surface of one client window.
#pragma once

#include <memory>

#include "platform/base/BaseTypes.h"

class Surface;

class SurfaceView {
public:
    virtual ~SurfaceView() = default;
    // The surface to show (the model gives a window one when it first paints).
    virtual void setSurface(std::shared_ptr<Surface> surface) = 0;
    // Pels inside RECT (surface coordinates) changed.
    virtual void surfaceDirty(const RECTL& rect) = 0;
};
