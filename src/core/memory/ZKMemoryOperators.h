#pragma once
// `new (bucket) T(...)` allocates through the memory manager in that bucket and yields null, without
// constructing, when the bucket's heaps are exhausted. Release such objects with plain delete: the
// program's global operator delete hands memory of the arenas back to the memory manager.
#include "core/memory/ZKMemory.h"

#include <cstddef>

void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
void* operator new[](std::size_t size, eAllocBucket bucket) noexcept;
void operator delete(void* p, eAllocBucket bucket) noexcept;
void operator delete[](void* p, eAllocBucket bucket) noexcept;
