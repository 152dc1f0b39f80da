#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/xml/IZKUXMLAllocator.h"

#include <cstddef>
#include <vector>

class ZKStringToken;
class ZKUXMLAttribute;

// The attributes of a node that has many, by name, so that a look-up by name takes about the same
// time however many there are. It keeps the first attribute of each name, as a scan in order
// finds it. Names are tokens: one interned record per text, whose address identifies it.
class ZKUXMLAttributeIndex
{
public:
    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;

    // The first attribute added under name, or null.
    ZKUXMLAttribute* find(ZKStringToken const& name) const;
    // Adds attribute unless one of its name is there already.
    void add(ZKUXMLAttribute* attribute);

private:
    using Slots = std::vector<ZKUXMLAttribute*, ZKAllocator<ZKUXMLAttribute*, kAllocBucketXML>>;

    // The slot of name: the one holding its attribute, or the empty one where it would go.
    unsigned long slotOf(ZKStringToken const& name) const;
    // Doubles the table, which stays at most half full.
    void grow();

    Slots mSlots;
    unsigned long mCount = 0;
};
