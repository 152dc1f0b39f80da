#pragma once
#include "hkbase/hkBaseTypes.h"

class hkbBehaviorGraph;

// What a node sees while it is activated, updated or generated: the graph that runs it and the
// graph's running time.
struct hkbContext
{
    hkbBehaviorGraph* m_behavior = nullptr;
    hkReal m_time = 0.0f;
};
