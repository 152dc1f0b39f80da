/*
 * Narrows the next-item walk to candidates that carry one tag; the base keeps the position and
 * step, and only the test of a candidate changes here.
 */
#include "game/entity/QXNextMatchingItemChooser.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildItemProperties.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

QXNextMatchingItemChooser::QXNextMatchingItemChooser(QXEntitySlotMatcher& matcher, ZKStringToken tag,
                                                     unsigned int step, bool allowNothing)
    : QXNextItemChooser(matcher, step, allowNothing), mTag(std::move(tag))
{
}

bool QXNextMatchingItemChooser::validateDescription(IZKPropertyMap const& description) const
{
    // A description without the list falls back to null, which hasTag then receives.
    return QXBuildItemProperties::hasTag(description.getPropertyVector(kBuildingTagsToken, nullptr).get(), mTag);
}
