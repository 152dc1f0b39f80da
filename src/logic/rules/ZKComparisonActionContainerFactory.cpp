/*
 * Walks a list of pair vectors and replays it as calls on a builder, keeping no state of its own.
 * For each element a pair is opened first, then addPair adds its entries in list order, and at the
 * end the container is taken from the builder. The add calls do not say which pair they mean, so
 * they must directly follow the opening of theirs.
 */
#include "logic/rules/ZKComparisonActionContainerFactory.h"

#include "logic/rules/IZKComparisonActionContainerBuilder.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <utility>

IZKResettableAction* ZKComparisonActionContainerFactory::create(IZKComparisonActionContainerBuilder& builder,
                                                                ZKEntityHandle& entity,
                                                                ZKURefCountedPtr<IZKPropertyVector> pairs,
                                                                IZKPropertyMap& variableTable)
{
    if (!pairs)
    {
        return nullptr;
    }
    unsigned long const count = pairs->size();
    for (PropertyTypeValuePair const& element : *std::as_const(pairs))
    {
        // The argument is the size of the whole list, not an index: a list of three passes 3 three
        // times. The call comes before the element is checked, so an element without a vector
        // still opens a pair and adds nothing to it.
        builder.addComparisonActionPair(count);
        ZKURefCountedPtr<IZKPropertyVector> const pair =
            static_cast<ZKURefCountedPtr<IZKPropertyVector>>(*element.value);
        if (pair)
        {
            addPair(builder, entity, *pair, variableTable);
        }
    }
    // An empty list also gets here, unlike a null one, and returns the builder's container with no
    // pair added. The caller takes over ownership.
    return builder.getContainerAndEjectOwnership();
}

void ZKComparisonActionContainerFactory::addPair(IZKComparisonActionContainerBuilder& builder,
                                                 ZKEntityHandle& entity, IZKPropertyVector const& pair,
                                                 IZKPropertyMap& variableTable)
{
    for (PropertyTypeValuePair const& entry : pair)
    {
        if (entry.type == kPropertyType_propertymap)
        {
            ZKURefCountedPtr<IZKPropertyMap> const description =
                static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*entry.value);
            if (!description)
            {
                continue;
            }
            // Only the presence of a value decides. The type itself is not checked, so an unknown
            // type still goes to addComparison and never becomes an action.
            if ((*std::as_const(description))[kComparisonTypeToken].getBaseValue() != nullptr)
            {
                builder.addComparison(entity, description, variableTable);
            }
            else
            {
                builder.addAction(entity, description, variableTable);
            }
        }
        else if (entry.type == kPropertyType_stringtoken)
        {
            ZKStringToken name = static_cast<ZKStringToken>(*entry.value);
            builder.setComparisonActionPairName(name);
        }
    }
}
