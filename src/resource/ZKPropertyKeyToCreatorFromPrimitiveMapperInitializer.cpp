/*
 * Hands both mappers and the resource manager to the registrar, which does the actual registering.
 */
#include "resource/ZKPropertyKeyToCreatorFromPrimitiveMapperInitializer.h"

#include "property/convert/IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"

void ZKPropertyKeyToCreatorFromPrimitiveMapperInitializer::initialize(IZKUResourceManager& manager)
{
    mRegistrar.registerCreators(mTypes, mKeys, manager);
}
