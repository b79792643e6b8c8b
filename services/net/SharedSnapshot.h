#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace Duvevoze::Client::Services {

// A value replaced as a whole on one thread and read on another: readers take
// a snapshot (the old value or the new one, never half of either) and keep it
// alive for as long as they hold it. The lock guards only the pointer's
// swap and copy, never a reader's use of the value. [dc:default-headers-snapshot]
template <typename T>
class SharedSnapshot {
public:
    SharedSnapshot() = default;
    SharedSnapshot(const SharedSnapshot&) = delete;
    SharedSnapshot& operator=(const SharedSnapshot&) = delete;

    SharedSnapshot& operator=(std::shared_ptr<const T> value) {
        Store(std::move(value));
        return *this;
    }

    void Store(std::shared_ptr<const T> value) {
        std::lock_guard<std::mutex> guard(_lock);
        _value.swap(value);
        // The old value (now in `value`) is released after the lock is let go.
    }

    std::shared_ptr<const T> Load() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _value;
    }

private:
    mutable std::mutex _lock;
    std::shared_ptr<const T> _value;
};

}  // namespace Duvevoze::Client::Services
