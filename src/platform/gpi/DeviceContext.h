// A device context: a memory device (drawing goes to the bitmap selected
// in its presentation space) or a window surface.
#pragma once

#include <atomic>
#include <memory>

#include "platform/base/BaseTypes.h"

class Surface;

class DeviceContext {
public:
    enum class Kind { Memory, Surface };

    DeviceContext(HDC handle, Kind kind, std::shared_ptr<::Surface> surface);

    HDC handle() const { return handle_; }
    Kind kind() const { return kind_; }
    // The surface of a surface device context, else nullptr.
    const std::shared_ptr<::Surface>& surface() const { return surface_; }

    // A closed device context stays known to its presentation spaces, which
    // can no longer draw through it.
    void close() { closed_.store(true); }
    bool closed() const { return closed_.load(); }

private:
    const HDC handle_;
    const Kind kind_;
    const std::shared_ptr<::Surface> surface_;
    std::atomic<bool> closed_{false};
};
