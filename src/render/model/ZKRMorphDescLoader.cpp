/*
 * Walks the description's list and sets each map element on the description passed in, which is
 * not emptied first; the result is that of forEachMapElement.
 */
#include "render/model/ZKRMorphDescLoader.h"

#include "render/model/IZKRMorphDesc.h"
#include "render/model/ZKRPropKeys.h"
#include "render/model/ZKRPropertyMapElements.h"

bool ZKRMorphDescLoader::load(IZKPropertyMap const& data, IZKRMorphDesc& desc) const
{
    ZKStringToken const none;
    return forEachMapElement(data, kMorphInstanceDescToken,
                             [&](IZKPropertyMap const& entry)
                             {
                                 // A missing weight reads as 0, which ZKRMorphInstance later
                                 // leaves out of the blend, and a missing base name means the
                                 // target has no base to subtract.
                                 desc.setWeightedMorphTarget(
                                     entry.getStringToken(kMorphTargetNameToken, none),
                                     entry.getFloat(kMorphWeightToken, 0.0f),
                                     entry.getStringToken(kMorphBaseNameToken, none));
                             });
}
