// Locks a presentation space for one drawing call, in the one order used
// everywhere: the process-wide critical section (only for a presentation
// space on a window surface), the presentation space, then the pels of its
// target. When it ends it releases them all and only then tells the
// surface's listener what changed.
#pragma once

#include <memory>
#include <mutex>

#include "platform/base/BaseTypes.h"
#include "platform/gpi/PelAccess.h"

class DrawingAttributes;
class PelBuffer;
class PresentationSpace;
class Surface;

class DrawingScope {
public:
    explicit DrawingScope(PresentationSpace& ps);
    ~DrawingScope();
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

    // The target's pels, or nullptr when there is nothing to draw on.
    PelBuffer* pels() { return pels_ ? &*pels_ : nullptr; }
    DrawingAttributes& attributes();
    // Notes that RECT of the target changed.
    void touched(const RECTL& rect);

private:
    void lockState();
    void lockTarget();

    PresentationSpace& ps_;
    std::unique_lock<std::recursive_mutex> critical_;
    std::unique_lock<std::mutex> state_;
    std::shared_ptr<Surface> surface_;
    PelAccess pels_;
    RECTL dirty_{0, 0, 0, 0};
};
