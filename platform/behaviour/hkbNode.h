#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkReferencedObject.h"

#include <string>
#include <utility>

class hkbNodeCloneMap;

// A node of a behaviour graph: a named, counted object.
class hkbNode : public hkReferencedObject
{
public:
    std::string const& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // A new node of this class with this node's settings and a fresh state: what it refers to
    // (clips, controls) is shared, the nodes below it come through the map, so a node reached
    // twice is cloned once. Null: the class makes no clones.
    virtual hkbNode* clone(hkbNodeCloneMap& map) const
    {
        static_cast<void>(map);
        return nullptr;
    }

private:
    std::string m_name;
};
