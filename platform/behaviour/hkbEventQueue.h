#pragma once
#include "behaviour/hkbEvent.h"

#include <vector>

// Events waiting to be handled, first in first out, in a ring of fixed capacity: an event that does
// not fit is dropped and reported. Also maps the ids of a character's events (external) to those of
// its graph (internal) and back; an id outside the map maps to EVENT_ID_NULL.
class hkbEventQueue
{
public:
    static constexpr int kDefaultCapacity = 64;
    // The capacity of the queue made around one generator for sampling it offline.
    static constexpr int kTemporaryCapacity = 16;

    explicit hkbEventQueue(int capacity = kDefaultCapacity);

    bool enqueue(hkInt32 id, void* payload = nullptr);
    // Moves every event of the other queue to the end of this one, in order; the other is empty
    // afterwards (what does not fit is dropped and reported).
    void enqueue(hkbEventQueue& other);
    // False when empty.
    bool dequeue(hkbEvent& out);
    bool contains(hkInt32 id) const;
    void clear() { m_head = m_count = 0; }
    bool isEmpty() const { return m_count == 0; }
    int getSize() const { return m_count; }

    // externalToInternal[external] = internal; the map back is derived from it.
    void setEventIdMap(std::vector<hkInt32> externalToInternal);
    hkInt32 mapEventId(hkInt32 id, bool externalToInternal) const;

private:
    std::vector<hkbEvent> m_ring;
    int m_head = 0;
    int m_count = 0;
    std::vector<hkInt32> m_externalToInternal;
    std::vector<hkInt32> m_internalToExternal;
};
