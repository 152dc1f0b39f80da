#pragma once

// Storage for one vertex element that a reader fills: locked, written, then unlocked with the
// number of bytes written.
class IZKRVertexComponentIO
{
public:
    virtual unsigned int getBufferSize() const = 0;
    virtual unsigned int getComponentSize() const = 0;
    virtual unsigned int getNumComponents() const = 0;
    virtual void const* readData(unsigned int size) const = 0;
    virtual void* lockData(unsigned int size) = 0;
    virtual bool unlockData(unsigned int size) = 0;

protected:
    ~IZKRVertexComponentIO() = default;
};
