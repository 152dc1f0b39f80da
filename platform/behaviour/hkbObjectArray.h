#pragma once
#include "physkit/hkReferencedObject.h"

#include <cstddef>
#include <vector>

// An array of counted objects of one class, holding a reference to each: the storage of a node's
// member that points at records the graph file gives (its class record names their class).
class hkbObjectArray
{
public:
    hkbObjectArray() = default;
    hkbObjectArray(hkbObjectArray const&) = delete;
    hkbObjectArray& operator=(hkbObjectArray const&) = delete;
    ~hkbObjectArray()
    {
        for (hkReferencedObject* object : m_objects)
            object->removeReference();
    }

    // Takes a reference to the object; a null object is not added.
    void add(hkReferencedObject* object)
    {
        if (!object)
            return;
        object->addReference();
        m_objects.push_back(object);
    }
    std::size_t size() const { return m_objects.size(); }
    bool empty() const { return m_objects.empty(); }
    hkReferencedObject* get(std::size_t i) const { return m_objects[i]; }

private:
    std::vector<hkReferencedObject*> m_objects;
};
