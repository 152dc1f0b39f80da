/*
 * Makes and frees the UTF-16 intern records, whose text, unlike that of the 8-bit ones, is not
 * placed in the record's own block.
 */
#include "core/string/ZKUnicodeStringRef.h"

#include "core/memory/ZKMemory.h"
#include "core/string/ZKUnicodeStringTokenBackingStore.h"

#include <new>

unsigned long long ZKUnicodeStringRef::sLastSequence = 0;

ZKUnicodeStringRef::ZKUnicodeStringRef(char16_t const* text, unsigned long length)
    : mRefCount(0), mHash(0), mpNext(nullptr), mSequence(++sLastSequence)
{
    mText.set(text, length);
}

ZKUnicodeStringRef* ZKUnicodeStringRef::create(char16_t const* text, unsigned long length)
{
    void* storage = zkAllocateMemory(sizeof(ZKUnicodeStringRef), kAllocBucketWideStrings);
    if (storage == nullptr)
    {
        return nullptr;
    }
    auto* record = new (storage) ZKUnicodeStringRef(text, length);
    // A text still null after set means it could not be stored; destroyString then works on a
    // record never added, which eraseString ignores.
    if (record->mText.isNull())
    {
        record->destroyString();
        return nullptr;
    }
    return record;
}

void ZKUnicodeStringRef::destroyString()
{
    // Unlinks the record while its hash and chain link still exist.
    ZKUnicodeStringTokenBackingStore::getInstance().eraseString(this);
    this->~ZKUnicodeStringRef();
    zkDeallocateMemory(this);
}
