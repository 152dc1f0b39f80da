#pragma once
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyKeyToSerializationObjectMapper.h"
#include "property/binary/ZKPropertyMapSaverBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKSerializableType.h"
#include "property/binary/ZKUValueMapper.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "resource/ZKAResourceEventStats.h"
#include "resource/ZKNullByteSwizzler.h"

#include <memory>

class IZKAUserSettings;
class IZKErrorHandler;
class IZKFactoryFactory;
class IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar;
class IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar;
class IZKResourceRegistrar;
class IZKUMessageHandler;
class IZKUTimekeeper;
class ISALReportWriter;
class ZKAResourceSystem;

// Holds what resource loading needs, builds the binary property-map (de)serialisation objects once,
// and creates the resource system. Must outlive the system it creates.
class ZKAResourceSystemFactory
{
public:
    // Takes both primitive-factory registrars over. The data errors of the property-map forms and
    // of the packages go to errors.
    ZKAResourceSystemFactory(IZKUMessageHandler& bus, IZKAUserSettings const& settings,
                             IZKResourceRegistrar const& resourceRegistrar,
                             IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar* fromPrimitive,
                             IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar* toPrimitive,
                             ISALReportWriter& writer, IZKFactoryFactory const& factories,
                             ZKPropertyKeyToTypeMap const& keyTypes, IZKUTimekeeper const& timekeeper,
                             IZKErrorHandler& errors);
    ~ZKAResourceSystemFactory();
    ZKAResourceSystemFactory(ZKAResourceSystemFactory const&) = delete;
    ZKAResourceSystemFactory& operator=(ZKAResourceSystemFactory const&) = delete;

    // A new system, owned by the caller; its property-value factories are registered by the two
    // registrars once its resource manager exists. Null when there is no memory for it.
    ZKAResourceSystem* createResourceSystem();

    ZKAResourceEventStats& getResourceEventStats() { return mStats; }

private:
    IZKUMessageHandler& mBus;
    IZKAUserSettings const& mSettings;
    IZKResourceRegistrar const& mResourceRegistrar;
    std::unique_ptr<IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar> mpFromPrimitive;
    std::unique_ptr<IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar> mpToPrimitive;
    ISALReportWriter& mWriter;
    IZKFactoryFactory const& mFactories;
    ZKAResourceEventStats mStats;
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    IZKUTimekeeper const& mTimekeeper;
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> mSerializableTypes{
        ZKSerializableType::Invalid};
    ZKPropertyTypeToDeserializationObjectMapper mDeserializers{mSerializableTypes};
    IZKErrorHandler& mErrors;
    ZKPropertyDeserializer mPropertyDeserializer{mKeyTypes, mDeserializers, mErrors};
    ZKPropertyKeyToSerializationObjectMapper mSerializers{mKeyTypes, mErrors};
    ZKNullByteSwizzler mSwizzler;
    ZKPropertyMapSaverBinary mBinarySaver{mSerializers, mErrors, mSwizzler};
};
