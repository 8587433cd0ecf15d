#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class RenderBackend;

/// A device object's name in its backend (a GL name on gles2); 0 is none.
using DeviceHandle = uint32_t;

/// Which backend made a device object, while that backend exists.
class DeviceLink {
public:
    DeviceLink() = default;
    explicit DeviceLink(RenderBackend* backend);

    /// The backend, or null when there was none or it is gone.
    RenderBackend* backend() const { return alive_.expired() ? nullptr : backend_; }

private:
    RenderBackend* backend_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace engine
