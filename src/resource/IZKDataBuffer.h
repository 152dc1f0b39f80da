#pragma once

// A block of bytes of fixed size that the buffer owns or keeps alive.
class IZKDataBuffer
{
public:
    virtual ~IZKDataBuffer() = default;
    virtual unsigned int getSize() const = 0;
    virtual unsigned char const* getData() const = 0;
    virtual unsigned char* getData() = 0;
};
