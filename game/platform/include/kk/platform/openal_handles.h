// Owners of OpenAL's handles: the device, its context, and the buffer and
// source names made in that context. Each frees its handle when it goes, so a
// sound system is torn down by declaring them in the order they were made
// (device, context, buffers, sources): the sources release the buffers they
// play before the buffers go, and everything goes before its context and
// device.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <utility>

namespace kk::platform {

struct AlcDeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
using AlcDevice = std::unique_ptr<ALCdevice, AlcDeviceCloser>;

// A current context is released before it is destroyed: OpenAL refuses to
// destroy the context in use.
struct AlcContextDestroyer {
    void operator()(ALCcontext* context) const {
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};
using AlcContext = std::unique_ptr<ALCcontext, AlcContextDestroyer>;

// One buffer or source name; 0 is none. Deleted while its context is current.
template <void (*Delete)(ALuint)> class AlName {
public:
    AlName() = default;
    explicit AlName(ALuint id) : id_(id) {}
    AlName(AlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    AlName& operator=(AlName&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    AlName(const AlName&) = delete;
    AlName& operator=(const AlName&) = delete;
    ~AlName() { reset(); }

    ALuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_ != 0)
            Delete(std::exchange(id_, 0));
    }

private:
    ALuint id_ = 0;
};

inline void deleteAlBuffer(ALuint id) {
    alDeleteBuffers(1, &id);
}
// A playing source is stopped first, so nothing is heard from a freed name.
inline void deleteAlSource(ALuint id) {
    alSourceStop(id);
    alDeleteSources(1, &id);
}
using AlBuffer = AlName<deleteAlBuffer>;
using AlSource = AlName<deleteAlSource>;

} // namespace kk::platform
