#pragma once
#include "navigation/ZKNavTypes.h"

struct ZKPathingNode;

// The search's open nodes as a binary heap on their total cost; of equal costs the node that
// arrived first comes out first. A node knows its place in the heap, so lowering its cost moves it
// up without a search.
class ZKPathingOpenList
{
public:
    explicit ZKPathingOpenList(int capacity);

    void clear();
    void push(ZKPathingNode* node);
    // Takes out the node of least cost; null when the list is empty.
    ZKPathingNode* popBest();
    // Restores the order after node's cost was lowered.
    void costLowered(ZKPathingNode* node);

private:
    // The heap holds the keys beside the node, so that ordering it reads no node.
    struct Entry
    {
        float f;
        unsigned arrival;
        ZKPathingNode* node;

        bool before(Entry const& other) const;
    };

    // Move entry from a hole at slot up or down to its place; the entry comes in registers rather
    // than read back from the slot just written.
    void place(Entry const& entry, int slot);
    void siftUp(Entry entry, int slot);
    void siftDown(Entry entry, int slot);

    ZKNavList<Entry> mHeap;
    unsigned mArrivals = 0;
};
