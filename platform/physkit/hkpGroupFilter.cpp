/*
 * Decides whether two filter infos may meet, first by sub-system within a shared group, then by a
 * table of 32 rows with one bit per layer. Enabling and disabling write both rows of a pair, which
 * keeps the answer the same whichever info comes first.
 */
#include "physkit/hkpGroupFilter.h"

#include "physkit/hkError.h"

#include <string>

namespace
{
constexpr int kFilterReport = 0x6B46494C;
}

hkpGroupFilter::hkpGroupFilter()
{
    for (hkUint32& row : m_collisionLookupTable)
        row = 0xFFFFFFFFu;
}

bool hkpGroupFilter::isCollisionEnabled(hkUint32 infoA, hkUint32 infoB) const
{
    // The XOR leaves the upper 16 bits zero only when both groups are equal; group 0 skips the
    // sub-system test.
    if (((infoA ^ infoB) >> 16) == 0 && (infoA >> 16) != 0)
    {
        hkUint32 const idA = (infoA >> 10) & 0x1F;
        hkUint32 const idB = (infoB >> 10) & 0x1F;
        hkUint32 const dontA = (infoA >> 5) & 0x1F;
        hkUint32 const dontB = (infoB >> 5) & 0x1F;
        // One side's refusal is enough: if A has 3 as the id it avoids and B's id is 3, they do
        // not meet, whatever B avoids.
        if (dontA == idB || dontB == idA)
            return false;
    }
    return isLayerPairEnabled(getLayerFromFilterInfo(infoA), getLayerFromFilterInfo(infoB));
}

bool hkpGroupFilter::isLayerPairEnabled(int layerA, int layerB) const
{
    // Masking keeps the index and the shift in range without a report, so layer 33 reads as layer
    // 1.
    return ((m_collisionLookupTable[layerA & 0x1F] >> (layerB & 0x1F)) & 1u) != 0;
}

void hkpGroupFilter::enableCollisionsBetween(int layerA, int layerB)
{
    if (!validLayer(layerA) || !validLayer(layerB))
        return;
    m_collisionLookupTable[layerA] |= 1u << layerB;
    m_collisionLookupTable[layerB] |= 1u << layerA;
}

void hkpGroupFilter::disableCollisionsBetween(int layerA, int layerB)
{
    if (!validLayer(layerA) || !validLayer(layerB))
        return;
    m_collisionLookupTable[layerA] &= ~(1u << layerB);
    m_collisionLookupTable[layerB] &= ~(1u << layerA);
}

hkUint32 hkpGroupFilter::calcFilterInfo(int layer, int systemGroup, int subSystemId, int subSystemDontCollideWith)
{
    // Layer 3, group 1, sub-system 2 avoiding 4 gives 0x10000 + 0x800 + 0x80 + 3 = 0x10883. Fields
    // too wide are cut to 5 bits, so they cannot spill into their neighbours.
    return (static_cast<hkUint32>(systemGroup) << 16) | ((static_cast<hkUint32>(subSystemId) & 0x1F) << 10) |
           ((static_cast<hkUint32>(subSystemDontCollideWith) & 0x1F) << 5) | (static_cast<hkUint32>(layer) & 0x1F);
}

bool hkpGroupFilter::validLayer(int layer)
{
    if (layer >= 0 && layer < 32)
        return true;
    std::string const message = "collision layer " + std::to_string(layer) + " is outside 0 to 31";
    hkError::report(kFilterReport, message.c_str());
    return false;
}
