/*
 * Builds an interned text as one block, the record first and its characters directly behind, so
 * one allocation and one free cover both. create sizes the block and the constructor fills it;
 * destroyString unlinks the record before freeing it.
 */
#include "core/string/ZKUStringRef.h"

#include "core/memory/ZKMemory.h"
#include "core/string/ZKUStringTokenBackingStore.h"

#include <new>

unsigned long long ZKUStringRef::sLastSequence = 0;

namespace
{
// The capacity the heap allocator gives a ZKString of this length.
unsigned long bufferSize(unsigned long length)
{
    // Rounds the length plus terminator up to a multiple of 4, and to at least 8: 7 gives 8, 8
    // gives 12.
    unsigned long const size = (length + 4) & ~3ul;
    return size < 8 ? 8 : size;
}
} // namespace

ZKUStringRef::ZKUStringRef(char const* text, unsigned long length, unsigned int capacity)
    : mHash(0), mRefCount(0), mpNext(nullptr), mSequence(++sLastSequence), mTextBuffer(this + 1, capacity, 1),
      mText(mTextBuffer)
{
    mText.set(text, length);
}

ZKUStringRef* ZKUStringRef::create(char const* text, unsigned long length)
{
    if (length > ZKString::kMaxLength)
    {
        return nullptr;
    }
    unsigned long const capacity = bufferSize(length);
    void* storage = zkAllocateMemory(sizeof(ZKUStringRef) + capacity, kAllocBucketStrings);
    if (storage == nullptr)
    {
        return nullptr;
    }
    return new (storage) ZKUStringRef(text, length, static_cast<unsigned int>(capacity));
}

void ZKUStringRef::destroyString()
{
    // Must come first, since the chain would otherwise still lead to freed memory.
    ZKUStringTokenBackingStore::getInstance().eraseString(this);
    this->~ZKUStringRef();
    zkDeallocateMemory(this);
}
