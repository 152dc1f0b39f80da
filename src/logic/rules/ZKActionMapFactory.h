#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKActionMapKeyCreator.h"
#include "logic/rules/IZKComparisonActionContainerBuilderFactory.h"
#include "logic/rules/IZKComparisonActionContainerFactory.h"
#include "logic/rules/ZKActionMap.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <utility>

// Builds keyed maps of test-to-action containers from a description's "ComparisonActionList": each
// map element gives a key (through the key creator), its "ComparisonActionPairs" and whether its
// container is "Exclusive". An element without a key is left out; one whose pairs build no
// container still takes its key.
class ZKActionMapFactory
{
public:
    ZKActionMapFactory(IZKComparisonActionContainerBuilderFactory& builders,
                       IZKComparisonActionContainerFactory& containers)
        : mBuilders(builders), mContainers(containers)
    {
    }

    // A new map the caller owns; null without a "ComparisonActionList".
    template <class Key>
    ZKActionMap<Key>* create(ZKEntityHandle entity, ZKURefCountedPtr<IZKPropertyMap> description,
                             IZKPropertyMap& variableTable, IZKActionMapKeyCreator<Key>& keys)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list =
            description ? description->getPropertyVector(kComparisonActionListToken) : nullptr;
        if (!list)
        {
            return nullptr;
        }
        auto* const map = new (kAllocBucketGeneral) ZKActionMap<Key>();
        if (map == nullptr || list->size() == 0)
        {
            return map;
        }
        IZKComparisonActionContainerBuilder* const builder = mBuilders.create();
        for (PropertyTypeValuePair const& element : *std::as_const(list))
        {
            ZKURefCountedPtr<IZKPropertyMap> const entry =
                static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
            Key key{};
            if (entry && keys.createKey(*entry, key))
            {
                map->insert(key, builder != nullptr ? createContainer(*builder, entity, *entry, variableTable)
                                                    : nullptr);
            }
        }
        if (builder != nullptr)
        {
            mBuilders.destroy(*builder);
        }
        return map;
    }

private:
    IZKResettableAction* createContainer(IZKComparisonActionContainerBuilder& builder, ZKEntityHandle& entity,
                                         IZKPropertyMap const& element, IZKPropertyMap& variableTable);

    IZKComparisonActionContainerBuilderFactory& mBuilders;
    IZKComparisonActionContainerFactory& mContainers;
};
