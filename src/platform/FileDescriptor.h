#pragma once

#include <unistd.h>

#include <utility>

namespace Platform {

/// Owns a POSIX descriptor, or none. Only for this layer's *Posix.cpp files.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, None)) {}

    FileDescriptor& operator=(FileDescriptor other) noexcept
    {
        std::swap(descriptor, other.descriptor);
        return *this;
    }

    ~FileDescriptor() { Close(); }

    explicit operator bool() const { return descriptor != None; }
    int Get() const { return descriptor; }

    /// Some file systems report a failed write only here.
    bool Close() { return descriptor == None || close(std::exchange(descriptor, None)) == 0; }

private:
    static constexpr int None = -1;

    int descriptor = None;
};

} // namespace Platform
