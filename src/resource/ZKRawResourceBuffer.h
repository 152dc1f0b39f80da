#pragma once
#include "core/file/ZKRawResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "resource/IZKDataBuffer.h"

#include <utility>

// The bytes of a raw resource as a data buffer, keeping the resource alive as long as the buffer.
class ZKRawResourceBuffer : public IZKDataBuffer
{
public:
    explicit ZKRawResourceBuffer(ZKURefCountedConstPtr<ZKRawResource> resource)
        : mResource(std::move(resource))
    {
    }

    unsigned int getSize() const override { return mResource ? mResource->getResourceSize() : 0; }
    unsigned char const* getData() const override { return mResource ? mResource->getData() : nullptr; }
    // The resource is shared and read-only to its other holders; the decoder only reads through this.
    unsigned char* getData() override
    {
        return mResource ? const_cast<unsigned char*>(mResource->getData()) : nullptr;
    }

private:
    ZKURefCountedConstPtr<ZKRawResource> mResource;
};
