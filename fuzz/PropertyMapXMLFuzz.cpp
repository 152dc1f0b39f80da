// Loads the bytes as an XML property-map file with the loader of every plain type registered, then
// saves the map again (no key is declared, so the saver writes the root alone). XML references and
// textures name nothing that exists; reports go nowhere.
#include "core/file/IZKUFileSystem.h"
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "game/setting/IZKSettingManager.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarBinary.h"
#include "property/xml/ZKBasicTypesSaverRegistrarBinaryAsXML.h"
#include "property/xml/ZKPropertyLoaderXMLBool.h"
#include "property/xml/ZKPropertyLoaderXMLEntityHandle.h"
#include "property/xml/ZKPropertyLoaderXMLFloat.h"
#include "property/xml/ZKPropertyLoaderXMLFloatList.h"
#include "property/xml/ZKPropertyLoaderXMLIALButton.h"
#include "property/xml/ZKPropertyLoaderXMLIdentifier.h"
#include "property/xml/ZKPropertyLoaderXMLInt.h"
#include "property/xml/ZKPropertyLoaderXMLIntList.h"
#include "property/xml/ZKPropertyLoaderXMLNoOp.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyFromXML.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyKey.h"
#include "property/xml/ZKPropertyLoaderXMLResource.h"
#include "property/xml/ZKPropertyLoaderXMLString.h"
#include "property/xml/ZKPropertyLoaderXMLStringToken.h"
#include "property/xml/ZKPropertyLoaderXMLTemplateEnum.h"
#include "property/xml/ZKPropertyLoaderXMLTexture.h"
#include "property/xml/ZKPropertyLoaderXMLUnicodeString.h"
#include "property/xml/ZKPropertyLoaderXMLUnicodeStringToken.h"
#include "property/xml/ZKPropertyLoaderXMLUnitVector3.h"
#include "property/xml/ZKPropertyLoaderXMLUnsignedInt.h"
#include "property/xml/ZKPropertyLoaderXMLVector2.h"
#include "property/xml/ZKPropertyLoaderXMLVector3.h"
#include "property/xml/ZKPropertyLoaderXMLZKUTransform.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "support/NullResourceManager.h"

#include <cstdint>
#include <vector>

namespace
{
class NoFiles : public IZKUFileSystem
{
public:
    IZKUSynchronousFile* openFile(ZKUnicodeString const&, ZKUFileMode::eAccessMode, ZKUFileMode::eOpenMode,
                                  eAllocBucket) override
    {
        return nullptr;
    }
    void closeFile(IZKUSynchronousFile*) override {}
    bool fileExists(ZKUnicodeString const&) override { return false; }
    IZKUSynchronousFile* createFile(ZKUnicodeString const&, ZKUFileMode::eOpenMode, eAllocBucket) override
    {
        return nullptr;
    }
    void mountDrive(IZKUFileSystemDrive*) override {}
    void mountDriveLowestPriority(IZKUFileSystemDrive*) override {}
    void dismountDrive(IZKUFileSystemDrive*) override {}
    bool fileExistsWithPermutations(ZKUnicodeString&, IFilenamePermutations&, eDriveFilter) override
    {
        return false;
    }
};

class NoSetting : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return nullptr; }
};

class PassThrough : public IZKArchetypeExpander
{
public:
    IZKPropertyMap* expandArchetypes(IZKPropertyMap* map, ZKUResourceName const&) override { return map; }
};

// The loaders and the map saver, made once.
struct Environment
{
    Environment()
        : binaryLoaders(keyTypes, errors), loaders(keyTypes, errors, &binaryLoaders),
          saver(keyTypes, resources, files, errors)
    {
        SAL::setInstance(&sal);
        IZKPropertyMapAllocator::sSingleton = &mapAllocator;
        loaders.registerLoader(kPropertyType_bool, new ZKPropertyLoaderXMLBool);
        loaders.registerLoader(kPropertyType_int, new ZKPropertyLoaderXMLInt);
        loaders.registerLoader(kPropertyType_UnsignedInt, new ZKPropertyLoaderXMLUnsignedInt);
        loaders.registerLoader(kPropertyType_float, new ZKPropertyLoaderXMLFloat);
        loaders.registerLoader(kPropertyType_string, new ZKPropertyLoaderXMLString);
        loaders.registerLoader(kPropertyType_stringtoken, new ZKPropertyLoaderXMLStringToken);
        loaders.registerLoader(kPropertyType_Identifier, new ZKPropertyLoaderXMLIdentifier);
        loaders.registerLoader(kPropertyType_PropertyKey, new ZKPropertyLoaderXMLPropertyKey);
        loaders.registerLoader(kPropertyType_unicodestring, new ZKPropertyLoaderXMLUnicodeString);
        loaders.registerLoader(kPropertyType_unicodestringtoken, new ZKPropertyLoaderXMLUnicodeStringToken);
        loaders.registerLoader(kPropertyType_vector2, new ZKPropertyLoaderXMLVector2);
        loaders.registerLoader(kPropertyType_vector3, new ZKPropertyLoaderXMLVector3);
        loaders.registerLoader(kPropertyType_unitvector3, new ZKPropertyLoaderXMLUnitVector3);
        loaders.registerLoader(kPropertyType_ZKUTransform, new ZKPropertyLoaderXMLZKUTransform);
        loaders.registerLoader(kPropertyType_FloatList, new ZKPropertyLoaderXMLFloatList);
        loaders.registerLoader(kPropertyType_IntList, new ZKPropertyLoaderXMLIntList);
        loaders.registerLoader(kPropertyType_ePropertyType,
                               new ZKPropertyLoaderXMLTemplateEnum<ZKPropertyType, kAllocBucketGeneral>);
        loaders.registerLoader(kPropertyType_IALButtonEnum, new ZKPropertyLoaderXMLIALButton);
        loaders.registerLoader(kPropertyType_Resource, new ZKPropertyLoaderXMLResource);
        loaders.registerLoader(kPropertyType_Texture, new ZKPropertyLoaderXMLTexture(resources));
        loaders.registerLoader(kPropertyType_EntityHandle, new ZKPropertyLoaderXMLEntityHandle(settings));
        loaders.registerLoader(kPropertyType_DevString, new ZKPropertyLoaderXMLNoOp);
        loaders.registerLoader(kPropertyType_XMLRef,
                               new ZKPropertyLoaderXMLPropertyFromXML(resources, loaders));
        loaders.registerLoader(kPropertyType_propertymap,
                               new ZKPropertyMapLoaderXML(mapFactory, loaders, new PassThrough, nullptr));
        saver.addPropertySaver(kPropertyType_propertymap, &saver);
        ZKBasicTypesLoaderRegistrarBinary{binaryLoaders};
        ZKBasicTypesSaverRegistrarBinaryAsXML{saver};
    }

    SALWii sal;
    ZKUXMLPoolAllocator<8, 1, 1, 2, 8, 16> xmlAllocator;
    ZKPooledPropertyMapAllocator<4> mapAllocator;
    ZKDefaultErrorHandler errors;
    ZKPropertyKeyToTypeMap keyTypes;
    NullResourceManager resources;
    NoFiles files;
    NoSetting settings;
    ZKPropertyMapFactory mapFactory;
    ZKUBinaryPropertyLoaderManager binaryLoaders;
    ZKUXMLPropertyLoaderManager loaders;
    ZKPropertyMapSaverXML saver;
};

// Takes every byte and keeps none.
class NullFile : public ZKAInMemoryByteStream
{
public:
    NullFile() : ZKAInMemoryByteStream(nullptr, 0) {}
    unsigned int write(void const*, unsigned int count) override { return count; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new Environment;
    ZKUXMLAllocatorSingletonSetter const setter(&sEnvironment->xmlAllocator);
    ZKPropertyValue::ScopedPropertyValuePoolManager const pools(true);

    std::vector<unsigned char> bytes(data, data + size);
    ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ZKURefCountedPtr<IZKPropertyMap> const map(
        ZKUPropertyMapLoadSerializerXML(sEnvironment->loaders)
            .loadMap(file, ZKUResourceName(u"fuzz"), kAllocBucketGeneral));
    if (map)
    {
        NullFile out;
        ZKUPropertyMapSaveSerializerXML(sEnvironment->saver).saveMap(map, out);
    }
    return 0;
}
