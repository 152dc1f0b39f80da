/*
 * Resolves a name by recursion from the scene's root, stopping at the first match.
 */
#include "physkit/hkxScene.h"

#include "physkit/hkString.h"
#include "physkit/hkxNode.h"

namespace
{
hkxNode* find(hkxNode* node, char const* name)
{
    if (hkString::strCmp(node->m_name, name) == 0)
        return node;
    for (int i = 0; i < node->m_numChildren; ++i)
        if (hkxNode* found = find(node->m_children[i], name))
            return found;
    return nullptr;
}
} // namespace

hkxNode* hkxScene::findNodeByName(char const* name) const
{
    // The recursion dereferences its node at once, so a missing root has to be answered here, as a
    // null name is.
    return m_rootNode && name ? find(m_rootNode, name) : nullptr;
}
