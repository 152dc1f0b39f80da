/*
 * Finds the way down to a node by depth-first recursion, using the path vector as its stack.
 */
#include "physkit/hkxNode.h"

namespace
{
bool descend(hkxNode const* at, hkxNode const* node, std::vector<hkxNode const*>& path)
{
    path.push_back(at);
    if (at == node)
        return true;
    for (int i = 0; i < at->m_numChildren; ++i)
        if (descend(at->m_children[i], node, path))
            return true;
    // A dead end takes itself off again, so a failed search leaves the path empty.
    path.pop_back();
    return false;
}
} // namespace

bool hkxNode::getPathToNode(hkxNode const* node, std::vector<hkxNode const*>& path) const
{
    path.clear();
    return descend(this, node, path);
}
