/*
 * Takes the bytes from the given allocator and returns them to the same one, which must therefore
 * outlive this object; a failed allocation leaves size 0.
 */
#include "render/device/RALTextureSourceInfo.h"

#include "core/memory/ISALMemoryAllocator.h"

namespace
{
constexpr eAllocBucket kBucket = eAllocBucket(61);
} // namespace

RALTextureSourceInfo::RALTextureSourceInfo(ISALMemoryAllocator& allocator, unsigned long size)
    : mAllocator(allocator), mpBytes(static_cast<unsigned char*>(allocator.allocate(size, kBucket))),
      mSize(mpBytes != nullptr ? size : 0)
{
}

RALTextureSourceInfo::~RALTextureSourceInfo()
{
    mAllocator.deallocate(mpBytes);
}
