/*
 * Builds the container for one element of an action map, the part of the work that does not depend
 * on the key type and so needs no template.
 */
#include "logic/rules/ZKActionMapFactory.h"

#include "logic/rules/IZKResettableAction.h"

IZKResettableAction* ZKActionMapFactory::createContainer(IZKComparisonActionContainerBuilder& builder,
                                                         ZKEntityHandle& entity,
                                                         IZKPropertyMap const& element,
                                                         IZKPropertyMap& variableTable)
{
    IZKResettableAction* const container = mContainers.create(
        builder, entity, element.getPropertyVector(kComparisonActionPairsToken), variableTable);
    if (container != nullptr)
    {
        // Set after building because the container factory is given only the pairs; an element
        // without the flag is not exclusive.
        container->setExclusive(element.getBool(kExclusiveToken, false));
    }
    return container;
}
