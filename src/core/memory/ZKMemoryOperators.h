#pragma once
// `new (bucket) T(...)` allocates through the memory manager in that bucket. Release such objects
// with plain delete: the program's global operator delete hands memory of the arenas back to the
// memory manager.
#include "core/memory/ZKMemory.h"

#include <cstddef>

void* operator new(std::size_t size, eAllocBucket bucket);
void* operator new[](std::size_t size, eAllocBucket bucket);
void operator delete(void* p, eAllocBucket bucket) noexcept;
void operator delete[](void* p, eAllocBucket bucket) noexcept;
