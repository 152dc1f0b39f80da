/*
 * Stores events in a ring where m_head marks the oldest and m_count how many wait, so neither
 * adding nor removing shifts entries. The id maps are separate from the ring: queuing an event
 * does not translate its id.
 */
#include "behaviour/hkbEventQueue.h"

#include <cstdio>
#include <utility>

hkbEventQueue::hkbEventQueue(int capacity)
    : m_ring(static_cast<std::size_t>(capacity > 0 ? capacity : 1))
{
}

bool hkbEventQueue::enqueue(hkInt32 id, void* payload)
{
    int const capacity = static_cast<int>(m_ring.size());
    // A full queue refuses the new event and keeps those already waiting.
    if (m_count == capacity)
    {
        std::fprintf(stderr, "hkbEventQueue: queue of %d is full, event %d dropped\n", capacity, id);
        return false;
    }
    // The first free slot, wrapped round: with capacity 4, head 3 and 2 waiting, it is 5 % 4 = 1.
    hkbEvent& slot = m_ring[static_cast<std::size_t>((m_head + m_count) % capacity)];
    slot.m_id = id;
    slot.m_payload = payload;
    ++m_count;
    return true;
}

void hkbEventQueue::enqueue(hkbEventQueue& other)
{
    // Moving a queue into itself would put back each event it takes out and never end.
    if (&other == this)
        return;
    hkbEvent event;
    while (other.dequeue(event))
        enqueue(event.m_id, event.m_payload);
}

bool hkbEventQueue::dequeue(hkbEvent& out)
{
    if (m_count == 0)
        return false;
    out = m_ring[static_cast<std::size_t>(m_head)];
    m_head = (m_head + 1) % static_cast<int>(m_ring.size());
    --m_count;
    return true;
}

bool hkbEventQueue::contains(hkInt32 id) const
{
    int const capacity = static_cast<int>(m_ring.size());
    for (int i = 0; i < m_count; ++i)
        if (m_ring[static_cast<std::size_t>((m_head + i) % capacity)].m_id == id)
            return true;
    return false;
}

void hkbEventQueue::setEventIdMap(std::vector<hkInt32> externalToInternal)
{
    m_externalToInternal = std::move(externalToInternal);
    m_internalToExternal.clear();
    for (std::size_t external = 0; external < m_externalToInternal.size(); ++external)
    {
        hkInt32 const internal = m_externalToInternal[external];
        if (internal < 0)
            continue;
        // Ids that nothing maps to stay EVENT_ID_NULL. From {1, -1, 3} the map back becomes {-1,
        // 0, -1, 2}.
        if (m_internalToExternal.size() <= static_cast<std::size_t>(internal))
            m_internalToExternal.resize(static_cast<std::size_t>(internal) + 1, hkbEvent::EVENT_ID_NULL);
        // When two external ids share an internal one, the higher external id wins.
        m_internalToExternal[static_cast<std::size_t>(internal)] = static_cast<hkInt32>(external);
    }
}

hkInt32 hkbEventQueue::mapEventId(hkInt32 id, bool externalToInternal) const
{
    std::vector<hkInt32> const& map = externalToInternal ? m_externalToInternal : m_internalToExternal;
    if (id < 0 || static_cast<std::size_t>(id) >= map.size())
        return hkbEvent::EVENT_ID_NULL;
    return map[static_cast<std::size_t>(id)];
}
