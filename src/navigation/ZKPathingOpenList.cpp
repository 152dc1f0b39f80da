/*
 * Keeps open nodes in an array-based binary heap ordered by cost, then by arrival. Each entry
 * copies its node's cost, so a change to f counts only once costLowered is called. Every move goes
 * through place, which keeps openSlot in step with the array.
 */
#include "navigation/ZKPathingOpenList.h"

#include "navigation/ZKPathingNode.h"

ZKPathingOpenList::ZKPathingOpenList(int capacity)
{
    mHeap.reserve(capacity);
}

void ZKPathingOpenList::clear()
{
    mHeap.clear();
    mArrivals = 0;
}

void ZKPathingOpenList::push(ZKPathingNode* node)
{
    node->arrival = mArrivals++;
    // Adds an empty slot at the end for siftUp to start from.
    mHeap.emplace_back();
    siftUp({node->f, node->arrival, node}, static_cast<int>(mHeap.size()) - 1);
}

ZKPathingNode* ZKPathingOpenList::popBest()
{
    if (mHeap.empty())
    {
        return nullptr;
    }
    ZKPathingNode* const best = mHeap.front().node;
    best->openSlot = -1;
    // The last entry leaves the array first, then sinks from the root to fill the gap.
    Entry const last = mHeap.back();
    mHeap.pop_back();
    if (!mHeap.empty())
    {
        siftDown(last, 0);
    }
    return best;
}

void ZKPathingOpenList::costLowered(ZKPathingNode* node)
{
    // The node must still be in the list, since its openSlot is used as an index.
    siftUp({node->f, node->arrival, node}, node->openSlot);
}

bool ZKPathingOpenList::Entry::before(Entry const& other) const
{
    if (f < other.f)
    {
        return true;
    }
    return !(other.f < f) && arrival < other.arrival;
}

void ZKPathingOpenList::place(Entry const& entry, int slot)
{
    mHeap[slot] = entry;
    entry.node->openSlot = slot;
}

void ZKPathingOpenList::siftUp(Entry const entry, int slot)
{
    while (slot > 0)
    {
        // Slot 4 has parent 1, whose children are 3 and 4.
        int const parent = (slot - 1) / 2;
        if (!entry.before(mHeap[parent]))
        {
            break;
        }
        place(mHeap[parent], slot);
        slot = parent;
    }
    place(entry, slot);
}

void ZKPathingOpenList::siftDown(Entry const entry, int slot)
{
    int const count = static_cast<int>(mHeap.size());
    while (true)
    {
        int child = 2 * slot + 1;
        if (child >= count)
        {
            break;
        }
        // The better child must rise, or it would end up below a worse one.
        if (child + 1 < count && mHeap[child + 1].before(mHeap[child]))
        {
            ++child;
        }
        if (!mHeap[child].before(entry))
        {
            break;
        }
        place(mHeap[child], slot);
        slot = child;
    }
    place(entry, slot);
}
