/*
 * Looks up the entity behind one property of a map, tests its build tags for a single tag and
 * compares the finding with the result asked for at construction.
 */
#include "game/entity/QXEntityMatchesBuildTagPredicate.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildItemProperties.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

QXEntityMatchesBuildTagPredicate::QXEntityMatchesBuildTagPredicate(ZKPropertyKey const& entityKey, ZKStringToken tag,
                                                                   bool expected)
    : mEntityKey(entityKey), mTag(std::move(tag)), mExpected(expected)
{
}

bool QXEntityMatchesBuildTagPredicate::check(IZKPropertyMap& map)
{
    IZKEntity const* const entity =
        static_cast<IZKPropertyMap const&>(map).getEntityHandle(mEntityKey, ZKEntityHandle::Null).getConst();
    bool const carries =
        entity != nullptr &&
        QXBuildItemProperties::hasTag(entity->getPropertyVector(kBuildingTagsToken, nullptr).get(), mTag);
    // Comparing instead of returning carries lets a false expectation invert the test, so a
    // missing entity then passes.
    return carries == mExpected;
}
