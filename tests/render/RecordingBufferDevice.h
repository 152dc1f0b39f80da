/*
 * Extends the Wii device so that its vertex and index buffers note what is asked of them and then
 * pass the request on to the real buffer code. Creations, sizes and locks gather in public fields
 * of the device, and two switches there make creation or sizing fail. Each buffer keeps a
 * reference to the device that made it, so the device must outlive its buffers.
 */
#pragma once
// The console device with vertex and index buffers that note every lock and can be told to fail.
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALIndexBufferWii.h"
#include "render/device/RALVertexBufferWii.h"

#include <vector>

struct BufferLock
{
    unsigned int offset;
    unsigned int size;
    eBufferLockType type;
    // Lets a test compare a noted lock with an expected one in a single step.
    bool operator==(BufferLock const&) const = default;
};

class RecordingBufferDevice : public RALDeviceWii
{
public:
    RecordingBufferDevice() : RALDeviceWii(nullptr) {}

    IRALVertexBuffer* createVertexBuffer() override
    {
        // Counted before the switch is looked at, so refused attempts count too.
        ++buffersMade;
        return failCreation ? nullptr : new VertexBuffer(*this);
    }
    IRALIndexBuffer* createIndexBuffer() override
    {
        ++buffersMade;
        return failCreation ? nullptr : new IndexBuffer(*this);
    }

    bool failCreation = false;
    bool failSizing = false;
    unsigned int buffersMade = 0;
    std::vector<BufferLock> locks;
    std::vector<unsigned int> sizes; // of every buffer sized, in bytes

private:
    class VertexBuffer : public RALVertexBufferWii
    {
    public:
        explicit VertexBuffer(RecordingBufferDevice& device) : RALVertexBufferWii(device), mDevice(device) {}
        bool createDynamic(unsigned int size) override
        {
            mDevice.sizes.push_back(size);
            // With failSizing set the real sizing is not reached, though the size has been noted.
            // The switch is read at this moment, so it also affects buffers made earlier.
            return !mDevice.failSizing && RALVertexBufferWii::createDynamic(size);
        }
        bool createStatic(unsigned int size, bool a, bool b) override
        {
            mDevice.sizes.push_back(size);
            return !mDevice.failSizing && RALVertexBufferWii::createStatic(size, a, b);
        }
        // Noted first, so a lock that the real buffer refuses is listed as well. Overriding one
        // overload hides the others of the base, which the using declaration brings back.
        void* lock(unsigned int offset, unsigned int size, eBufferLockType type) override
        {
            mDevice.locks.push_back({offset, size, type});
            return RALVertexBufferWii::lock(offset, size, type);
        }
        using RALVertexBufferWii::lock;

    private:
        RecordingBufferDevice& mDevice;
    };
    class IndexBuffer : public RALIndexBufferWii
    {
    public:
        explicit IndexBuffer(RecordingBufferDevice& device) : RALIndexBufferWii(device), mDevice(device) {}
        bool createDynamic(unsigned int bytes) override
        {
            mDevice.sizes.push_back(bytes);
            return !mDevice.failSizing && RALIndexBufferWii::createDynamic(bytes);
        }
        unsigned short* lock(unsigned int offset, unsigned int size, eBufferLockType type) override
        {
            mDevice.locks.push_back({offset, size, type});
            return RALIndexBufferWii::lock(offset, size, type);
        }
        using RALIndexBufferWii::lock;

    private:
        // Typed as the recording device, since the base type has no lists to write to.
        RecordingBufferDevice& mDevice;
    };
};
