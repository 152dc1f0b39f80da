#pragma once
#include "core/memory/SALAlignedMemoryAllocator.h"

// 32-byte-aligned blocks, as the console's graphics and disc buffers need.
class SALMemoryAllocator32BWii : public SALAlignedMemoryAllocator<unsigned int, 32>
{
};
