#pragma once
#include "hkbase/hkBaseTypes.h"

class hkbAttachmentManager;
class hkbBehaviorGraph;
class hkbCharacter;
class hkbProjectData;
class hkpWorld;

// What a node sees while it is activated, updated or generated: the character the graph animates
// and its project, the physics world and attachment manager (each may be null), the graph that
// runs the node (set by the graph itself) and the graph's running time.
struct hkbContext
{
    hkbCharacter* m_character = nullptr;
    hkbProjectData* m_projectData = nullptr;
    hkpWorld* m_world = nullptr;
    hkbAttachmentManager* m_attachmentManager = nullptr;
    hkbBehaviorGraph* m_behavior = nullptr;
    hkReal m_time = 0.0f;
};
