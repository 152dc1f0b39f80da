/*
 * Serves a block of memory through the file interface, read-only and with a single position.
 * Reading and seeking share that position and keep it between 0 and the size. The bytes are not
 * copied, so the caller's buffer must outlive the object.
 */
#pragma once
#include "core/file/IZKUSynchronousFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The fuzzer's bytes as an open file.
class BytesFile : public IZKUSynchronousFile
{
public:
    BytesFile(std::uint8_t const* data, std::size_t size)
        : mData(data), mSize(static_cast<unsigned int>(size))
    {
    }

    bool isValid() const override { return true; }
    unsigned int read(void* out, unsigned int count) override
    {
        // Cannot wrap, as the position never passes the size. With 10 bytes, position 8 and a
        // count of 5, it reads 2; at the end it reads 0.
        unsigned int const n = std::min(count, mSize - mPosition);
        std::memcpy(out, mData + mPosition, n);
        mPosition += n;
        return n;
    }
    unsigned int write(void const*, unsigned int) override { return 0; }
    bool seek(int offset, eSeekType type) override
    {
        long const base = type == kSeekStart ? 0 : type == kSeekCurrent ? mPosition : mSize;
        // Landing exactly on the size is allowed; a refused seek leaves the position as it was.
        if (base + offset < 0 || base + offset > mSize)
        {
            return false;
        }
        mPosition = static_cast<unsigned int>(base + offset);
        return true;
    }
    unsigned int tell() const override { return mPosition; }
    void close() override {}
    unsigned int size() const override { return mSize; }

private:
    std::uint8_t const* mData;
    unsigned int mSize;
    unsigned int mPosition = 0;
};
