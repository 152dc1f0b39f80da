#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKEntity.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <utility>

class IZKErrorHandler;
class IZKPropertyMap;
class ZKPropertyKey;

// The run-time entries that builders write into shared descriptions of comparisons and actions:
// the entity a rule is about and the variable table it reads (both "NotSerialized"). Descriptions
// are handed over const yet changed in place, so later readers of the same description see them.
class ZKComparisonDescription
{
public:
    // The description's "TransientEntityHandle", the null handle when absent.
    static ZKEntityHandle const& readEntity(IZKPropertyMap const& description);
    static void writeEntity(IZKPropertyMap const& description, ZKEntityHandle const& entity);
    // The entity the description names while it lives; null otherwise.
    static IZKEntity* readLiveEntity(IZKPropertyMap const& description);
    // Whether a rule node of that kind can be built: without a missing requirement (null) and with a
    // live entity. Otherwise it reports the kind and what it lacks (when errors is not null).
    static bool canBuild(IZKPropertyMap const& description, char const* kind, char const* missing,
                         IZKErrorHandler* errors);

    // The shared component (behaviour graph, perception records) that the description's live
    // entity holds under key; null without a live entity or such a component.
    template <class T>
    static ZKURefCountedPtr<T> readEntityComponent(IZKPropertyMap const& description,
                                                   ZKPropertyKey const& key)
    {
        IZKEntity const* const live = readLiveEntity(description);
        auto const* const component =
            live != nullptr ? live->getCheckedPointer<ZKURefCountedPtr<T>>(key) : nullptr;
        return component != nullptr ? *component : ZKURefCountedPtr<T>();
    }

    // The members of a group: each map of the list under listKey (none without a list), in order,
    // is stamped with the group's entity and given to build; what build makes is kept.
    template <class Members, class Build>
    static void buildMembers(IZKPropertyMap const& group, ZKPropertyKey const& listKey, Members& members,
                             Build build)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list = group.getPropertyVector(listKey);
        if (!list)
        {
            return;
        }
        ZKEntityHandle const entity = readEntity(group);
        for (PropertyTypeValuePair const& element : *std::as_const(list))
        {
            ZKURefCountedConstPtr<IZKPropertyMap> const member =
                static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
            if (!member)
            {
                continue;
            }
            writeEntity(*member, entity);
            if (auto* const built = build(member))
            {
                members.push_back(built);
            }
        }
    }
};
