#pragma once
#include "animkit/hkMatrix4.h"
#include "physkit/hkxAttributeHolder.h"

#include <vector>

// A node of the scene tree. Its object is a mesh, a camera, a skin binding or nothing; its first
// key frame is its transform relative to its parent.
struct hkxNode : hkxAttributeHolder
{
    char const* m_name = nullptr;
    hkVariant m_object;
    hkMatrix4* m_keyFrames = nullptr;
    hkInt32 m_numKeyFrames = 0;
    hkxNode** m_children = nullptr;
    hkInt32 m_numChildren = 0;

    // Fills path with the nodes from this node down to node, both included; false (path empty)
    // when node is not in this node's tree.
    bool getPathToNode(hkxNode const* node, std::vector<hkxNode const*>& path) const;
};
