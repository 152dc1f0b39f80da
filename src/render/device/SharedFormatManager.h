#pragma once

// Hands out a fixed number of hardware format slots to layouts: equal layouts share a slot, a new
// one takes the first free slot, and when every slot is taken the first is overwritten.
template <class Elements, class Index, unsigned int Count> class SharedFormatManager
{
public:
    template <class T> struct ManagedElement
    {
        T elements;
        bool inUse = false;
    };

    Index acquire(Elements const& elements)
    {
        for (unsigned int i = 0; i < Count; ++i)
        {
            if (mSlots[i].inUse && mSlots[i].elements == elements)
            {
                return static_cast<Index>(i);
            }
        }
        unsigned int slot = 0;
        while (slot < Count && mSlots[slot].inUse)
        {
            ++slot;
        }
        slot = slot == Count ? 0 : slot;
        mSlots[slot].elements = elements;
        mSlots[slot].inUse = true;
        return static_cast<Index>(slot);
    }

    // Frees every slot, for a fresh start of the hardware state.
    void clear()
    {
        for (ManagedElement<Elements>& slot : mSlots)
        {
            slot = {};
        }
    }

private:
    ManagedElement<Elements> mSlots[Count];
};
