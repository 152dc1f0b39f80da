/*
 * Looks attributes up by name in an open-addressed hash table keyed by the address of the interned
 * record. find and add both rely on slotOf, which ends on the matching attribute or on a free
 * slot. The table holds bare pointers and never deletes an attribute.
 */
#include "core/xml/ZKUXMLAttributeIndex.h"

#include "core/memory/ZKMemory.h"
#include "core/string/ZKStringToken.h"
#include "core/xml/ZKUXMLAttribute.h"

#include <cstdint>

namespace
{
constexpr unsigned long kFirstSize = 64;

bool sameName(ZKUXMLAttribute const* attribute, ZKStringToken const& name)
{
    return attribute->getName() == name;
}
} // namespace

void* ZKUXMLAttributeIndex::operator new(std::size_t size, eAllocBucket bucket) noexcept
{
    return zkAllocateMemory(size, bucket);
}

void ZKUXMLAttributeIndex::operator delete(void* p) noexcept
{
    zkDeallocateMemory(p);
}

ZKUXMLAttribute* ZKUXMLAttributeIndex::find(ZKStringToken const& name) const
{
    if (mSlots.empty())
    {
        return nullptr;
    }
    return mSlots[slotOf(name)];
}

void ZKUXMLAttributeIndex::add(ZKUXMLAttribute* attribute)
{
    // Comes before slotOf, whose probe needs a table with a free slot to end. With 32 names in 64
    // slots, the next add doubles the table.
    if (2 * (mCount + 1) > mSlots.size())
    {
        grow();
    }
    ZKUXMLAttribute*& slot = mSlots[slotOf(attribute->getName())];
    if (slot == nullptr)
    {
        slot = attribute;
        ++mCount;
    }
}

unsigned long ZKUXMLAttributeIndex::slotOf(ZKStringToken const& name) const
{
    // Fibonacci hashing of the record's address; linear probing.
    auto const address = reinterpret_cast<std::uintptr_t>(&name.getStr());
    // Works as a mask because the size is a power of two: 64, then doubled. Probing wraps from
    // slot 63 to 0.
    unsigned long const mask = mSlots.size() - 1;
    unsigned long slot = static_cast<unsigned long>((address >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
    while (mSlots[slot] != nullptr && !sameName(mSlots[slot], name))
    {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void ZKUXMLAttributeIndex::grow()
{
    Slots old(mSlots.empty() ? kFirstSize : 2 * mSlots.size(), nullptr);
    old.swap(mSlots);
    mCount = 0;
    // Slots depend on the table size, so every entry is placed again; names are already unique, so
    // the order does not matter.
    for (ZKUXMLAttribute* attribute : old)
    {
        if (attribute != nullptr)
        {
            add(attribute);
        }
    }
}
