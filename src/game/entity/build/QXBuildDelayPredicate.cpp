/*
 * Holds back builds in a slot that was built in too recently.
 */
#include "game/entity/build/QXBuildDelayPredicate.h"

#include "core/math/ZKUTimekeeper.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"

bool QXBuildDelayPredicate::check(IZKPropertyMap& slot)
{
    unsigned int const last = slot.getUnsignedInt(kLastBuildTimeToken, 0u);
    unsigned int const delay = slot.getUnsignedInt(kMinBuildDelayToken, kDefaultMinBuildDelay);
    // The comparison is strict: last 1000 and delay 500 refuse at 1500 and accept at 1501.
    return last + delay < mTime.getGameTime();
}
