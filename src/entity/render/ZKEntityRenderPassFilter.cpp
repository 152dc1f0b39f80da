/*
 * Keeps a mask of switched-off render passes, filled from the entity's pass names at construction
 * and changed later through setEnable. A set bit means disabled, so an empty mask lets every pass
 * through.
 */
#include "entity/render/ZKEntityRenderPassFilter.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

ZKEntityRenderPassFilter::ZKEntityRenderPassFilter(IZKPropertyMap const& entity)
{
    ZKURefCountedPtr<IZKPropertyVector> const passes =
        entity.getPropertyVector(kDisabledPassesToken, nullptr);
    if (!passes)
    {
        return;
    }
    for (unsigned long index = 0; index < passes->size(); ++index)
    {
        ZKPropertyValue const* const value = passes->at(index);
        eZKRenderPass pass = kRenderPassMain;
        // The type is checked before the token is read; a null or foreign element is skipped, and
        // the initial pass value is then never used.
        if (value != nullptr && value->readsAs<ZKStringToken>() &&
            stringToRenderPass(value->get<ZKStringToken>(), pass))
        {
            setEnable(pass, false);
        }
    }
}

void ZKEntityRenderPassFilter::setEnable(eZKRenderPass pass, bool enable)
{
    // For a pass of value 1 the bit is 2: disabling turns mask 1 into 3, enabling turns 3 back
    // into 1.
    unsigned int const bit = 1u << pass;
    mDisabled = static_cast<std::uint8_t>(enable ? mDisabled & ~bit : mDisabled | bit);
}

bool ZKEntityRenderPassFilter::stringToRenderPass(ZKStringToken const& name, eZKRenderPass& pass)
{
    static ZKStringToken const main("main");
    static ZKStringToken const shadow("shadow");
    if (name == main)
    {
        pass = kRenderPassMain;
        return true;
    }
    if (name == shadow)
    {
        pass = kRenderPassShadow;
        return true;
    }
    return false;
}
