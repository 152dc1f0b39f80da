/*
 * Has the registrar fill both mappers; the resource manager is ignored, as registerCreators takes
 * none here.
 */
#include "resource/ZKPropertyKeyToCreatorToPrimitiveMapperInitializer.h"

#include "property/convert/IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar.h"

void ZKPropertyKeyToCreatorToPrimitiveMapperInitializer::initialize(IZKUResourceManager&)
{
    mRegistrar.registerCreators(mTypes, mKeys);
}
