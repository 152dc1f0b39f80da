#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKUPropertyMapSaveSerializer.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"
#include "property/keys/ZKPropertyKey.h"

// The binary form of property maps as the resource system writes it: the live map is turned into
// a primitive map, which the binary saver writes. Properties of types without a to-primitive
// factory (messages, operators, textures...) are not written.
class ZKPrimitivePropertyMapFromComplexPropertyMapFactory final : public IZKUPropertyMapSaveSerializer
{
public:
    using KeyMapper = IZKMapper<ZKPropertyKey, IZKPropertyValueToPrimitiveFactory*>;

    // Takes the key mapper over.
    ZKPrimitivePropertyMapFromComplexPropertyMapFactory(IZKUPropertyMapSaveSerializer const& saver,
                                                        KeyMapper const* keyMapper)
        : mSaver(saver), mpKeyMapper(keyMapper)
    {
    }
    ~ZKPrimitivePropertyMapFromComplexPropertyMapFactory() override { delete mpKeyMapper; }
    ZKPrimitivePropertyMapFromComplexPropertyMapFactory(
        ZKPrimitivePropertyMapFromComplexPropertyMapFactory const&) = delete;
    ZKPrimitivePropertyMapFromComplexPropertyMapFactory&
    operator=(ZKPrimitivePropertyMapFromComplexPropertyMapFactory const&) = delete;

    bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file) const override;

private:
    IZKUPropertyMapSaveSerializer const& mSaver;
    KeyMapper const* mpKeyMapper;
};
