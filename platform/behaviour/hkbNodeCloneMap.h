#pragma once
#include <utility>
#include <vector>

class hkbNode;

// The clones made while cloning a graph, each node's once. A node whose class makes no clones, or
// one reached again while its own clone is being made (a cycle), fails the whole clone; the
// failure is reported. The map holds a reference to every clone until it goes.
class hkbNodeCloneMap
{
public:
    explicit hkbNodeCloneMap(bool shareReferencedGraphs)
        : m_shareReferencedGraphs(shareReferencedGraphs)
    {
    }
    ~hkbNodeCloneMap();
    hkbNodeCloneMap(hkbNodeCloneMap const&) = delete;
    hkbNodeCloneMap& operator=(hkbNodeCloneMap const&) = delete;

    // Null for a null node and on failure.
    template <class Node> Node* getClone(Node const* node) { return static_cast<Node*>(getNodeClone(node)); }
    hkbNode* getNodeClone(hkbNode const* node);
    bool hasFailed() const { return m_failed; }
    // Whether a clone of a reference to another graph refers to the same graph, or to none yet.
    bool shareReferencedGraphs() const { return m_shareReferencedGraphs; }

private:
    std::vector<std::pair<hkbNode const*, hkbNode*>> m_clones;
    bool m_shareReferencedGraphs;
    bool m_failed = false;
};
