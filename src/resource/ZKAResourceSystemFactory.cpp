/*
 * Assembles resource systems from long-lived parts it holds and short-lived parts it makes for
 * each one. The constructor fills the type and deserializer tables once, and createResourceSystem
 * then allocates key mappers and a binary loader and hands them over. Each system keeps a
 * reference to the factory's statistics as its listener and calls it even while being destroyed,
 * so the factory has to outlive the systems it creates.
 */
#include "resource/ZKAResourceSystemFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "property/convert/IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"
#include "property/convert/IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar.h"
#include "resource/IZKAUserSettings.h"
#include "resource/IZKFactoryFactory.h"
#include "resource/ZKAResourceSystem.h"
#include "resource/ZKPropertyKeyToCreatorFromPrimitiveMapperInitializer.h"
#include "resource/ZKPropertyKeyToCreatorToPrimitiveMapperInitializer.h"

ZKAResourceSystemFactory::ZKAResourceSystemFactory(
    IZKUMessageHandler& bus, IZKAUserSettings const& settings, IZKResourceRegistrar const& resourceRegistrar,
    IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar* fromPrimitive,
    IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar* toPrimitive, ISALReportWriter& writer,
    IZKFactoryFactory const& factories, ZKPropertyKeyToTypeMap const& keyTypes,
    IZKUTimekeeper const& timekeeper, IZKErrorHandler& errors)
    : mBus(bus), mSettings(settings), mResourceRegistrar(resourceRegistrar), mpFromPrimitive(fromPrimitive),
      mpToPrimitive(toPrimitive), mWriter(writer), mFactories(factories),
      mStats(writer, settings.getLogResources()), mKeyTypes(keyTypes), mTimekeeper(timekeeper),
      mErrors(errors)
{
    // The registrars are temporaries; what lasts is the content they put into the factory's
    // members.
    ZKSerializableTypeRegistrar().registerSerializableTypes(mSerializableTypes);
    ZKPropertyValueDeserializerRegistrar(mPropertyDeserializer).registerDeserializers(mDeserializers);
}

ZKAResourceSystemFactory::~ZKAResourceSystemFactory() = default;

// Returns null if either key mapper could not be allocated. Both primitive registrars passed to
// the constructor are dereferenced here, so neither may be null by then.
ZKAResourceSystem* ZKAResourceSystemFactory::createResourceSystem()
{
    using FromMapper = ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper;
    using ToMapper = ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper;
    // Allocated anew on each call because the system takes over the key mappers, so two systems
    // cannot share a set.
    auto* const fromTypes = new (kAllocBucketGeneral) FromMapper::TypeMapper;
    auto* const fromKeys = new (kAllocBucketGeneral) FromMapper(mKeyTypes, fromTypes);
    auto* const toTypes = new (kAllocBucketGeneral) ToMapper::TypeMapper;
    auto* const toKeys = new (kAllocBucketGeneral) ToMapper(mKeyTypes, toTypes);
    if (fromKeys == nullptr || toKeys == nullptr)
    {
        // A key mapper owns its type mapper; a type mapper without one goes alone.
        if (fromKeys == nullptr)
        {
            // If only toKeys is null, for example, toTypes is deleted by itself while fromTypes
            // goes with fromKeys. Deleting a type mapper whose key mapper exists would free it
            // twice.
            delete fromTypes;
        }
        if (toKeys == nullptr)
        {
            delete toTypes;
        }
        delete fromKeys;
        delete toKeys;
        return nullptr;
    }
    // Both initializers refer to the same mappers that the system receives. They can live on the
    // stack because the system runs them inside its constructor, after its converters have been
    // given the mappers.
    ZKPropertyKeyToCreatorFromPrimitiveMapperInitializer fromInitializer(*mpFromPrimitive, *fromTypes,
                                                                         *fromKeys);
    ZKPropertyKeyToCreatorToPrimitiveMapperInitializer toInitializer(*mpToPrimitive, *toTypes, *toKeys);
    auto* const binaryLoader =
        new (kAllocBucketGeneral) ZKPropertyMapLoaderBinary(mKeyTypes, mDeserializers, mErrors);
    return new (kAllocBucketGeneral)
        ZKAResourceSystem(mSettings, mBus, mFactories.createMissingResourceLogger(), mResourceRegistrar,
                          mWriter, mStats, mKeyTypes, mTimekeeper, binaryLoader, mBinarySaver, fromKeys,
                          toKeys, mErrors, {&fromInitializer, &toInitializer});
}
