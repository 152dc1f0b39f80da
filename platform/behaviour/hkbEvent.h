#pragma once
#include "hkbase/hkBaseTypes.h"

// An event of a behaviour graph: an id into the graph's event table and an optional payload that
// the sender keeps alive until the event is handled.
struct hkbEvent
{
    static constexpr hkInt32 EVENT_ID_NULL = -1;

    hkInt32 m_id = EVENT_ID_NULL;
    void* m_payload = nullptr;

    hkInt32 getId() const { return m_id; }
};
