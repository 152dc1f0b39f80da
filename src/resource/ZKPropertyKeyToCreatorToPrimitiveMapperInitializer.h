/*
 * Declares the to-primitive counterpart of the from-primitive step: the constructor only stores
 * its references, and the registering waits for initialize. It shares that step's interface, so
 * both can be run in the same way.
 */
#pragma once
#include "property/convert/ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper.h"
#include "resource/ZKAResourceSystem.h"

class IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar;

// Fills the to-primitive mappers through the registrar once the resource system is built.
class ZKPropertyKeyToCreatorToPrimitiveMapperInitializer
    : public ZKAResourceSystem::IZKInitializersThatNeedAResourceManager
{
public:
    ZKPropertyKeyToCreatorToPrimitiveMapperInitializer(
        IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar& registrar,
        ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::TypeMapper& types,
        ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper& keys)
        : mRegistrar(registrar), mTypes(types), mKeys(keys)
    {
    }

    void initialize(IZKUResourceManager& manager) override;

private:
    // None of the three is owned; each must still exist when initialize runs.
    IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar& mRegistrar;
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::TypeMapper& mTypes;
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper& mKeys;
};
