/*
 * Carries an entity handle inside a description map and checks, before a rule node is built, that
 * the handle still leads to an entity. writeEntity stores what the read methods fetch later, so it
 * has to run before the description is used for building.
 */
#include "logic/rules/ZKComparisonDescription.h"

#include "core/math/IZKErrorHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <string>

ZKEntityHandle const& ZKComparisonDescription::readEntity(IZKPropertyMap const& description)
{
    return description.getEntityHandle(kTransientEntityHandleToken, ZKEntityHandle::Null);
}

void ZKComparisonDescription::writeEntity(IZKPropertyMap const& description, ZKEntityHandle const& entity)
{
    const_cast<IZKPropertyMap&>(description)
        .setProperty(kTransientEntityHandleToken, entity, kAllocBucketLoading);
}

IZKEntity* ZKComparisonDescription::readLiveEntity(IZKPropertyMap const& description)
{
    ZKEntityHandle entity = readEntity(description);
    return entity.isValid() ? entity.operator->() : nullptr;
}

bool ZKComparisonDescription::canBuild(IZKPropertyMap const& description, char const* kind, char const* missing,
                                       IZKErrorHandler* errors)
{
    // A lack named by the caller takes precedence: the entity is looked up only when missing is
    // null, so a report names one lack at a time.
    if (missing == nullptr && readLiveEntity(description) == nullptr)
    {
        missing = "a live \"TransientEntityHandle\"";
    }
    // Null errors suppresses the report but not the false result.
    if (missing != nullptr && errors != nullptr)
    {
        errors->report((std::string("Rules: \"") + kind + "\" without " + missing + "; built nothing").c_str());
    }
    return missing == nullptr;
}
