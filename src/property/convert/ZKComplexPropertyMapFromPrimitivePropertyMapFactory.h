#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKUPropertyMapLoadSerializer.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/keys/ZKPropertyKey.h"

class IZKErrorHandler;
class IZKUResourceManager;

// The binary form of property maps as the resource system reads it: the binary loader reads the
// primitive map, which is then turned into a live map.
class ZKComplexPropertyMapFromPrimitivePropertyMapFactory final : public IZKUPropertyMapLoadSerializer
{
public:
    using KeyMapper = IZKMapper<ZKPropertyKey, IZKPropertyValueFromPrimitiveFactory*>;

    // Takes the loader and the key mapper over; either may be null, and then nothing loads.
    ZKComplexPropertyMapFromPrimitivePropertyMapFactory(IZKUPropertyMapLoadSerializer const* loader,
                                                        KeyMapper const* keyMapper,
                                                        IZKUResourceManager const& resources,
                                                        IZKErrorHandler& errors)
        : mpLoader(loader), mpKeyMapper(keyMapper), mResources(resources), mErrors(errors)
    {
    }
    ~ZKComplexPropertyMapFromPrimitivePropertyMapFactory() override;
    ZKComplexPropertyMapFromPrimitivePropertyMapFactory(
        ZKComplexPropertyMapFromPrimitivePropertyMapFactory const&) = delete;
    ZKComplexPropertyMapFromPrimitivePropertyMapFactory&
    operator=(ZKComplexPropertyMapFromPrimitivePropertyMapFactory const&) = delete;

    // The primitive map is read in the frame bucket, whatever the caller's.
    IZKPropertyMap* loadMap(IZKUSynchronousFile& file, ZKUResourceName const& name,
                            eAllocBucket bucket) const override;
    IZKPropertyMap* loadMap(IZKStreamReader& reader, ZKUResourceName const& name,
                            eAllocBucket bucket) const override;
    bool canLoadFile(IZKUSynchronousFile& file) const override;

    // The live map of primitive (null: none), which is destroyed in every case.
    IZKPropertyMap* convertPrimitiveToComplex(IZKPropertyMap* primitive, ZKUResourceName const& name,
                                              eAllocBucket bucket) const;

private:
    IZKUPropertyMapLoadSerializer const* mpLoader;
    KeyMapper const* mpKeyMapper;
    IZKUResourceManager const& mResources;
    IZKErrorHandler& mErrors;
};
