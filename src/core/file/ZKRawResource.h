#pragma once
#include "core/file/ZKUResource.h"
#include "core/memory/SALMemoryAllocator32BWii.h"

class IZKUSynchronousFile;

// A whole file as bytes, in a 32-byte-aligned block.
class ZKRawResource : public ZKUResource
{
public:
    static constexpr ZKUResourceType getStaticResourceType() { return kResourceTypeRaw; }

    explicit ZKRawResource(ZKUResourceName const& name) : ZKUResource(name, kResourceTypeRaw) {}
    ZKRawResource(ZKRawResource const&) = delete;
    ZKRawResource& operator=(ZKRawResource const&) = delete;
    ~ZKRawResource() override;

    // Reads the file's size in bytes from its position into a new block in the bucket, replacing
    // what the resource held. False when no memory could be had or the file gave fewer bytes.
    bool load(IZKUSynchronousFile& file, eAllocBucket bucket);

    unsigned char* getData() { return mpData; }
    unsigned char const* getData() const { return mpData; }
    // The bytes read.
    unsigned int getResourceSize() const override { return mDataSize; }

private:
    // The block is this much longer than the data, for readers that work in 32-byte blocks.
    static constexpr unsigned int kBlockSlack = 32;

    void freeData();

    unsigned char* mpData = nullptr;
    SALMemoryAllocator32BWii mAllocator;
    unsigned int mDataSize = 0;
};
