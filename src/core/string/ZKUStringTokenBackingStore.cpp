#include "core/string/ZKUStringTokenBackingStore.h"

#include "core/memory/ZKMemory.h"
#include "core/string/PerfMonRegistrationPooledStrTokens.h"
#include "core/string/ZKCRC32Table.h"
#include "core/string/ZKUStringRef.h"

#include <cstring>
#include <new>

int volatile* ZKUStringTokenBackingStore::spRecordCounter = nullptr;

namespace
{
PerfMonRegistrationPooledStrTokens const gPerfMonRegistrationPooledStrTokens;

template <class Word> Word load(char const* p)
{
    Word word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

// Equality of two texts of length n, by whole words (the last ones overlapping) rather than a
// library call: names are short, and this is the hit path of every look-up.
bool sameText(char const* a, char const* b, unsigned long n)
{
    if (n >= 8)
    {
        for (unsigned long i = 0; i + 8 < n; i += 8)
        {
            if (load<unsigned long long>(a + i) != load<unsigned long long>(b + i))
            {
                return false;
            }
        }
        return load<unsigned long long>(a + n - 8) == load<unsigned long long>(b + n - 8);
    }
    if (n >= 4)
    {
        return load<unsigned int>(a) == load<unsigned int>(b) &&
               load<unsigned int>(a + n - 4) == load<unsigned int>(b + n - 4);
    }
    for (unsigned long i = 0; i < n; ++i)
    {
        if (a[i] != b[i])
        {
            return false;
        }
    }
    return true;
}

void count(int change)
{
    if (ZKUStringTokenBackingStore::spRecordCounter != nullptr)
    {
        *ZKUStringTokenBackingStore::spRecordCounter = *ZKUStringTokenBackingStore::spRecordCounter + change;
    }
}
} // namespace

[[gnu::always_inline]] inline ZKUStringRef* ZKUStringTokenBackingStore::find(char const* text,
                                                                             unsigned long length) const
{
    if (mpChains == nullptr)
    {
        return nullptr;
    }
    unsigned int const hash = ZKCRC32Table::compute(text, length);
    for (ZKUStringRef* record = mpChains[hash % kNumChains]; record != nullptr; record = record->mpNext)
    {
        if (record->mHash == hash && record->mText.length() == length &&
            sameText(record->getUnits(), text, length))
        {
            return record;
        }
    }
    return nullptr;
}

ZKUStringTokenBackingStore* ZKUStringTokenBackingStore::create()
{
    alignas(ZKUStringTokenBackingStore) static unsigned char sStorage[sizeof(ZKUStringTokenBackingStore)];
    return new (sStorage) ZKUStringTokenBackingStore();
}

ZKUStringTokenBackingStore::ZKUStringTokenBackingStore()
    : mpChains(static_cast<ZKUStringRef**>(
          zkAllocateMemory(kNumChains * sizeof(ZKUStringRef*), kAllocBucketStrings)))
{
    if (mpChains != nullptr)
    {
        std::memset(mpChains, 0, kNumChains * sizeof(ZKUStringRef*));
    }
}

ZKUStringRef* ZKUStringTokenBackingStore::findString(char const* text) const
{
    return text != nullptr ? findString(text, std::strlen(text)) : nullptr;
}

ZKUStringRef* ZKUStringTokenBackingStore::findString(ZKString const& text) const
{
    return text.empty() ? nullptr : findString(text.c_str(), text.length());
}

ZKUStringRef* ZKUStringTokenBackingStore::findString(char const* text, unsigned long length) const
{
    return find(text, length);
}

bool ZKUStringTokenBackingStore::addString(ZKUStringRef* record)
{
    if (record == nullptr || record->mText.isNull() || mpChains == nullptr)
    {
        return false;
    }
    record->mHash = ZKCRC32Table::compute(record->mText.c_str(), record->mText.length());
    ZKUStringRef*& head = mpChains[record->mHash % kNumChains];
    record->mpNext = head;
    head = record;
    count(1);
    return true;
}

ZKUStringRef* ZKUStringTokenBackingStore::intern(char const* text, unsigned long length)
{
    ZKUStringRef* record = find(text, length);
    if (record != nullptr)
    {
        return record;
    }
    record = ZKUStringRef::create(text, length);
    if (record != nullptr && !addString(record))
    {
        record->destroyString();
        return nullptr;
    }
    return record;
}

void ZKUStringTokenBackingStore::eraseString(ZKUStringRef const* record)
{
    if (mpChains == nullptr)
    {
        return;
    }
    for (ZKUStringRef** link = &mpChains[record->mHash % kNumChains]; *link != nullptr;
         link = &(*link)->mpNext)
    {
        if (*link == record)
        {
            *link = record->mpNext;
            count(-1);
            return;
        }
    }
}

unsigned int ZKUStringTokenBackingStore::hashString(char const* text) const
{
    return text != nullptr ? ZKCRC32Table::compute(text, std::strlen(text)) : 0;
}
