/*
 * Judges a pick by the address of its entity.
 */
#include "game/tools/QXRayPickOutputEntityIgnorer.h"

#include "physics/ZKRayPickOutput.h"

bool QXRayPickOutputEntityIgnorer::operator()(ZKRayPickOutput const& pick) const
{
    IZKEntity const* const entity = pick.entity.getConst();
    // While an entity is being ignored, a pick of no entity passes, since null differs from it.
    return mpIgnored != nullptr ? entity != mpIgnored : entity != nullptr;
}
