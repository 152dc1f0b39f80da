#pragma once
#include "core/memory/eAllocBucket.h"

// The one allocation entry of the program. Null when every heap the bucket may use is exhausted.
void* zkAllocateMemory(unsigned long size, eAllocBucket bucket);
// Null is ignored; so is a pointer that no heap owns.
void zkDeallocateMemory(void* p);
// True when p lies in memory the memory manager hands out (either arena).
bool zkOwnsMemory(void const* p);
