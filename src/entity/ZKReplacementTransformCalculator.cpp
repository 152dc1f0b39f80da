#include "entity/ZKReplacementTransformCalculator.h"

#include "core/math/ZKUTransform.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

void ZKReplacementTransformCalculator::calculateReplacementTransform(
    ZKURefCountedPtr<IZKPropertyMap> const& replacement, ZKUTransform const& in, ZKUTransform& out) const
{
    ZKUTransform const* const offset = replacement->getCheckedPointer<ZKUTransform>(kOffsetTransformToken);
    // The offset applies first, in the replaced entity's frame, as a bone's offset does.
    out = offset != nullptr ? *offset * in : in;
    if (replacement->getBool(kForceIdentityToken, false))
    {
        ZKUVector3 const position = out.getTranslation();
        out.makeIdentity();
        out.setTranslation(position);
    }
}
