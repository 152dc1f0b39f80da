#pragma once
#include "hkbase/hkBaseTypes.h"

#include <vector>

// A graph's ids (internal) of one kind of symbol and the linked ids (external) they stand for.
// An id outside the map maps to -1.
class hkbSymbolIdMap
{
public:
    void add(hkInt32 internal, hkInt32 external);
    hkInt32 getExternal(hkInt32 internal) const;
    hkInt32 getInternal(hkInt32 external) const;
    bool isEmpty() const { return m_internalToExternal.empty(); }
    // Indexed by external id, for an event queue's map.
    std::vector<hkInt32> const& getExternalToInternal() const { return m_externalToInternal; }
    void clear();

private:
    static hkInt32 lookUp(std::vector<hkInt32> const& map, hkInt32 id);
    static void put(std::vector<hkInt32>& map, hkInt32 id, hkInt32 value);

    std::vector<hkInt32> m_internalToExternal;
    std::vector<hkInt32> m_externalToInternal;
};
