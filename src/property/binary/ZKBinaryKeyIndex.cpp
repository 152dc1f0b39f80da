/*
 * Finds entries by key text, first by trying the entry after the one met last, then by probing a
 * hash table whose slots point into the list of known keys. A hit and an add both leave mNext just
 * after their entry, ready for the next guess.
 */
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

ZKBinaryKeyIndex::Entry const* ZKBinaryKeyIndex::find(std::string_view text)
{
    if (mNext < mKnown.size() && mKnown[mNext].text == text)
    {
        return &mKnown[mNext++].entry;
    }
    if (mSlots.empty())
    {
        return nullptr;
    }
    unsigned int const hash = hashOf(text);
    unsigned long const mask = mSlots.size() - 1;
    // The slot count starts at 64 and only doubles, so the mask wraps the index. At least half the
    // slots are free, so the probe for an unknown text ends at a free one.
    for (unsigned long i = hash & mask;; i = (i + 1) & mask)
    {
        Slot const& slot = mSlots[i];
        if (slot.place == 0)
        {
            return nullptr;
        }
        if (slot.hash == hash)
        {
            Known const& known = mKnown[slot.place - 1];
            if (known.text == text)
            {
                // A place is 1 + the index, hence already the index of the entry after this one.
                mNext = slot.place;
                return &known.entry;
            }
        }
    }
}

void ZKBinaryKeyIndex::place(Slots& slots, Slot const& slot)
{
    unsigned long const mask = slots.size() - 1;
    unsigned long i = slot.hash & mask;
    while (slots[i].place != 0)
    {
        i = (i + 1) & mask;
    }
    slots[i] = slot;
}

ZKBinaryKeyIndex::Entry const& ZKBinaryKeyIndex::add(Entry const& entry)
{
    // With 64 slots the 33rd key gives 66 > 64 and doubles the table to 128. Slots carry their
    // hash, so no text is hashed again.
    if ((mKnown.size() + 1) * 2 > mSlots.size())
    {
        Slots grown(mSlots.empty() ? kMinSlots : mSlots.size() * 2);
        for (Slot const& slot : mSlots)
        {
            if (slot.place != 0)
            {
                place(grown, slot);
            }
        }
        mSlots.swap(grown);
    }
    ZKString const& text = entry.key.getToken().getStr();
    std::string_view const view(text.c_str(), text.length());
    mKnown.push_back({view, entry});
    mNext = mKnown.size();
    place(mSlots, {hashOf(view), static_cast<unsigned int>(mNext)});
    return mKnown.back().entry;
}
