#pragma once
#include "physkit/hkpCollisionFilter.h"

// Filter infos of 32 bits: the layer in bits 0-4, the sub-system id in bits 10-14 and the id of the
// sub-system it does not meet in bits 5-9, the system group in bits 16-31. Two infos meet when
// their layers are enabled together and, within one non-zero system group, their sub-systems
// allow it (with both sub-system fields 0 they never meet). Every layer pair starts enabled.
class hkpGroupFilter : public hkpCollisionFilter
{
public:
    hkpGroupFilter();

    bool isCollisionEnabled(hkUint32 infoA, hkUint32 infoB) const override;
    bool isLayerPairEnabled(int layerA, int layerB) const;
    void enableCollisionsBetween(int layerA, int layerB);
    void disableCollisionsBetween(int layerA, int layerB);

    // A system group no body has yet: 1, 2, 3 ... after the filter is made.
    int getNewSystemGroup() { return ++m_nextFreeSystemGroup; }

    static hkUint32 calcFilterInfo(int layer, int systemGroup = 0, int subSystemId = 0, int subSystemDontCollideWith = 0);
    static int getLayerFromFilterInfo(hkUint32 info) { return static_cast<int>(info & 0x1F); }
    static int getSystemGroupFromFilterInfo(hkUint32 info) { return static_cast<int>(info >> 16); }

private:
    static bool validLayer(int layer);

    hkUint32 m_collisionLookupTable[32];
    int m_nextFreeSystemGroup = 0;
};
