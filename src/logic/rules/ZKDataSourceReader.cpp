/*
 * Resolves one data-source entry to a concrete source. CurrentAnimal becomes whatever the registry
 * handed out last at the moment of the call, so the animal's source must be handed out before this
 * read.
 */
#include "logic/rules/ZKDataSourceReader.h"

#include "entity/ZKEntityDataSourceRegistry.h"
#include "property/value/IZKPropertyMap.h"

ZKDataSourceType ZKDataSourceReader::read(IZKPropertyMap const& description, ZKPropertyKey const& entry,
                                          ZKEntityDataSourceRegistry const& registry)
{
    ZKDataSourceType const source =
        description.getPropertyConst<ZKDataSourceType>(entry, kDataSourceTypeGlobal);
    return source == kDataSourceTypeCurrentAnimal ? registry.getLastHandedOut() : source;
}
