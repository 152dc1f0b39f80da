/*
 * Clones nodes depth first, remembering each so that shared nodes stay shared. After a failure
 * each request gives null, but a parent already being cloned may still return non-null, so
 * hasFailed decides.
 */
#include "behaviour/hkbNodeCloneMap.h"

#include "behaviour/hkbNode.h"

#include <cstdio>

hkbNodeCloneMap::~hkbNodeCloneMap()
{
    for (auto& entry : m_clones)
        if (entry.second)
            entry.second->removeReference();
}

hkbNode* hkbNodeCloneMap::getNodeClone(hkbNode const* node)
{
    if (!node || m_failed)
        return nullptr;
    for (auto const& entry : m_clones)
    {
        if (entry.first != node)
            continue;
        if (!entry.second)
        {
            std::fprintf(stderr, "hkbNodeCloneMap: node '%s' lies below itself; the graph is not cloned\n",
                         node->getName().c_str());
            m_failed = true;
        }
        return entry.second;
    }
    std::size_t const slot = m_clones.size();
    // The null entry marks the node as in progress, which exposes cycles. Nested clones may move
    // the vector, so the slot is kept as an index.
    m_clones.emplace_back(node, nullptr);
    hkbNode* clone = node->clone(*this);
    if (!clone)
    {
        if (!m_failed)
            std::fprintf(stderr, "hkbNodeCloneMap: node '%s' is of a class that makes no clones; the graph is not cloned\n",
                         node->getName().c_str());
        m_failed = true;
        return nullptr;
    }
    clone->setName(node->getName());
    m_clones[slot].second = clone;
    return clone;
}
