#include "core/string/ZKUnicodeStringTokenBackingStore.h"

#include "core/memory/ZKMemory.h"
#include "core/string/ZKCRC32Table.h"
#include "core/string/ZKStringUnits.h"
#include "core/string/ZKUnicodeStringRef.h"

#include <cstring>
#include <new>

ZKUnicodeStringTokenBackingStore* ZKUnicodeStringTokenBackingStore::create()
{
    alignas(ZKUnicodeStringTokenBackingStore) static unsigned char
        sStorage[sizeof(ZKUnicodeStringTokenBackingStore)];
    return new (sStorage) ZKUnicodeStringTokenBackingStore();
}

ZKUnicodeStringTokenBackingStore::ZKUnicodeStringTokenBackingStore()
    : mpChains(static_cast<ZKUnicodeStringRef**>(
          zkAllocateMemory(kNumChains * sizeof(ZKUnicodeStringRef*), kAllocBucketStrings)))
{
    if (mpChains != nullptr)
    {
        std::memset(mpChains, 0, kNumChains * sizeof(ZKUnicodeStringRef*));
    }
}

ZKUnicodeStringRef* ZKUnicodeStringTokenBackingStore::findString(char16_t const* text) const
{
    return text != nullptr ? findString(text, ZKStringUnits::length(text)) : nullptr;
}

ZKUnicodeStringRef* ZKUnicodeStringTokenBackingStore::findString(ZKUnicodeString const& text) const
{
    return text.empty() ? nullptr : findString(text.c_str(), text.length());
}

ZKUnicodeStringRef* ZKUnicodeStringTokenBackingStore::findString(char16_t const* text,
                                                                 unsigned long length) const
{
    if (mpChains == nullptr)
    {
        return nullptr;
    }
    unsigned int const hash = ZKCRC32Table::computeBigEndian(text, length);
    for (ZKUnicodeStringRef* record = mpChains[hash % kNumChains]; record != nullptr; record = record->mpNext)
    {
        ZKUnicodeString const& candidate = record->mText;
        if (record->mHash == hash && candidate.length() == length &&
            std::memcmp(candidate.c_str(), text, length * sizeof(char16_t)) == 0)
        {
            return record;
        }
    }
    return nullptr;
}

bool ZKUnicodeStringTokenBackingStore::addString(ZKUnicodeStringRef* record)
{
    if (record == nullptr || record->mText.isNull() || mpChains == nullptr)
    {
        return false;
    }
    record->mHash = ZKCRC32Table::computeBigEndian(record->mText.c_str(), record->mText.length());
    ZKUnicodeStringRef*& head = mpChains[record->mHash % kNumChains];
    record->mpNext = head;
    head = record;
    return true;
}

ZKUnicodeStringRef* ZKUnicodeStringTokenBackingStore::intern(char16_t const* text, unsigned long length)
{
    ZKUnicodeStringRef* record = findString(text, length);
    if (record != nullptr)
    {
        return record;
    }
    record = ZKUnicodeStringRef::create(text, length);
    if (record != nullptr && !addString(record))
    {
        record->destroyString();
        return nullptr;
    }
    return record;
}

void ZKUnicodeStringTokenBackingStore::eraseString(ZKUnicodeStringRef const* record)
{
    if (mpChains == nullptr)
    {
        return;
    }
    for (ZKUnicodeStringRef** link = &mpChains[record->mHash % kNumChains]; *link != nullptr;
         link = &(*link)->mpNext)
    {
        if (*link == record)
        {
            *link = record->mpNext;
            return;
        }
    }
}
