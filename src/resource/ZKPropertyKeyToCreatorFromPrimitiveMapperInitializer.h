/*
 * Declares a start-up step that holds on to a registrar and two mappers until the resource system
 * calls initialize. Construction registers nothing, so the mappers gain no creators from this
 * object before that call.
 */
#pragma once
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "resource/ZKAResourceSystem.h"

class IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar;

// Fills the from-primitive mappers through the registrar once the resource manager exists, since
// some of the factories load resources.
class ZKPropertyKeyToCreatorFromPrimitiveMapperInitializer
    : public ZKAResourceSystem::IZKInitializersThatNeedAResourceManager
{
public:
    ZKPropertyKeyToCreatorFromPrimitiveMapperInitializer(
        IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar& registrar,
        ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper& types,
        ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper& keys)
        : mRegistrar(registrar), mTypes(types), mKeys(keys)
    {
    }

    void initialize(IZKUResourceManager& manager) override;

private:
    // The registrar and both mappers are held by reference and not owned, so they must outlive the
    // last call to initialize.
    IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar& mRegistrar;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper& mTypes;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper& mKeys;
};
