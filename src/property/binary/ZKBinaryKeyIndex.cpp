#include "property/binary/ZKBinaryKeyIndex.h"

unsigned int ZKBinaryKeyIndex::hashOf(std::string_view text)
{
    // FNV-1a: cheap on the short texts that keys are.
    unsigned int hash = 2166136261u;
    for (char const c : text)
    {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

ZKBinaryKeyIndex::Entry const* ZKBinaryKeyIndex::find(std::string_view text) const
{
    if (mSlots.empty())
    {
        return nullptr;
    }
    unsigned int const hash = hashOf(text);
    unsigned long const mask = mSlots.size() - 1;
    for (unsigned long i = hash & mask;; i = (i + 1) & mask)
    {
        Slot const& slot = mSlots[i];
        if (slot.text.data() == nullptr)
        {
            return nullptr;
        }
        if (slot.hash == hash && slot.text == text)
        {
            return &slot.entry;
        }
    }
}

ZKBinaryKeyIndex::Slot& ZKBinaryKeyIndex::place(Slots& slots, Slot const& slot)
{
    unsigned long const mask = slots.size() - 1;
    unsigned long i = slot.hash & mask;
    while (slots[i].text.data() != nullptr)
    {
        i = (i + 1) & mask;
    }
    slots[i] = slot;
    return slots[i];
}

ZKBinaryKeyIndex::Entry const& ZKBinaryKeyIndex::add(Entry const& entry)
{
    if ((mCount + 1) * 2 > mSlots.size())
    {
        Slots grown(mSlots.empty() ? kMinSlots : mSlots.size() * 2);
        for (Slot const& slot : mSlots)
        {
            if (slot.text.data() != nullptr)
            {
                place(grown, slot);
            }
        }
        mSlots.swap(grown);
    }
    ZKString const& text = entry.key.getToken().getStr();
    std::string_view const view(text.c_str(), text.length());
    ++mCount;
    return place(mSlots, Slot{view, hashOf(view), entry}).entry;
}
