#pragma once
#include "core/math/ZKPointerHandle.h"
#include "game/tools/StringToEnumConverterInputMode.h"
#include "property/convert/IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"

class IZKByteSwizzler;
class IZKErrorHandler;
class IZKPropertyMapPredicateFactory;
class IZKRTextureFactory;
class IZKSettingManager;
class IZKUGUIDGenerator;
class IZKUMessageFactory;
class IZKUMessageHandler;
class IZKURandom;
class ZKUTimekeeper;

// The game's table of primitive-to-live converters, one factory per property type, registered when
// the resource system is built. A type without a factory is left out of every loaded binary map.
// The object dispensers are the one user of the setting-manager handle and the timekeeper.
class ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar
    : public IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar
{
public:
    // The services outlive the resource system. The handles are filled after it is built: the
    // setting manager's when it exists, the texture factory's with the render device. errors hears
    // the values that cannot be converted.
    ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar(
        IZKUMessageHandler& handler, IZKUMessageFactory const& messages,
        IZKPropertyMapPredicateFactory const& predicates, IZKURandom const& random, IZKUGUIDGenerator& guids,
        ZKPointerHandle<IZKSettingManager> const& settings, ZKUTimekeeper const& realTime,
        ZKPointerHandle<IZKRTextureFactory> const& device, IZKByteSwizzler const& swizzler,
        IZKErrorHandler& errors);

    void
    registerCreators(ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>& types,
                     ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper& keys,
                     IZKUResourceManager& resources) override;

private:
    IZKUMessageHandler& mHandler;
    IZKUMessageFactory const& mMessages;
    IZKPropertyMapPredicateFactory const& mPredicates;
    IZKURandom const& mRandom;
    IZKUGUIDGenerator& mGuids;
    ZKPointerHandle<IZKSettingManager> const& mSettings;
    ZKUTimekeeper const& mRealTime;
    // Input-mode names read from binary maps; the factory that reads them refers to it.
    StringToEnumConverterInputMode mInputModes;
    ZKPointerHandle<IZKRTextureFactory> const& mDevice;
    IZKByteSwizzler const& mSwizzler;
    IZKErrorHandler& mErrors;
};
