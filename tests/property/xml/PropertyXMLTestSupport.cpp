/*
 * Builds the fixture that the XML property tests run on and takes it down again. The constructor
 * connects the loader registry, map loader and map saver to the fakes, then registers a loader
 * and, for nearly every type, a matching saver. loadText and saveText run whole map files through
 * these registries using in-memory files. The SAL instance and the XML statics are process-wide,
 * so the destructor has to reset them before the fixture's members go away.
 */
#include "property/xml/PropertyXMLTestSupport.h"

#include "property/xml/ZKPropertyLoaderXMLBool.h"
#include "property/xml/ZKPropertyLoaderXMLEntityHandle.h"
#include "property/xml/ZKPropertyLoaderXMLEnumFromString.h"
#include "property/xml/ZKPropertyLoaderXMLFloat.h"
#include "property/xml/ZKPropertyLoaderXMLFloatList.h"
#include "property/xml/ZKPropertyLoaderXMLIALButton.h"
#include "property/xml/ZKPropertyLoaderXMLIdentifier.h"
#include "property/xml/ZKPropertyLoaderXMLInt.h"
#include "property/xml/ZKPropertyLoaderXMLIntList.h"
#include "property/xml/ZKPropertyLoaderXMLMessageTypeID.h"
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
#include "property/xml/ZKPropertySaverXMLBool.h"
#include "property/xml/ZKPropertySaverXMLEntityHandle.h"
#include "property/xml/ZKPropertySaverXMLEnumFromString.h"
#include "property/xml/ZKPropertySaverXMLFloat.h"
#include "property/xml/ZKPropertySaverXMLFloatList.h"
#include "property/xml/ZKPropertySaverXMLIALButton.h"
#include "property/xml/ZKPropertySaverXMLIdentifier.h"
#include "property/xml/ZKPropertySaverXMLInt.h"
#include "property/xml/ZKPropertySaverXMLIntList.h"
#include "property/xml/ZKPropertySaverXMLMessageTypeID.h"
#include "property/xml/ZKPropertySaverXMLPropertyKey.h"
#include "property/xml/ZKPropertySaverXMLResource.h"
#include "property/xml/ZKPropertySaverXMLString.h"
#include "property/xml/ZKPropertySaverXMLStringToken.h"
#include "property/xml/ZKPropertySaverXMLTemplateEnum.h"
#include "property/xml/ZKPropertySaverXMLTexture.h"
#include "property/xml/ZKPropertySaverXMLUnicodeString.h"
#include "property/xml/ZKPropertySaverXMLUnicodeStringToken.h"
#include "property/xml/ZKPropertySaverXMLUnitVector3.h"
#include "property/xml/ZKPropertySaverXMLUnsignedInt.h"
#include "property/xml/ZKPropertySaverXMLVector2.h"
#include "property/xml/ZKPropertySaverXMLVector3.h"
#include "property/xml/ZKPropertySaverXMLZKUTransform.h"
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"

namespace
{
// The values of "InputMode" in these tests.
class InputModeNames : public StringToEnumConverter
{
public:
    // Both the InputMode loader and saver are built from this table, so names and numbers agree in
    // the two directions: "Build" stands for 2 when reading and when writing.
    InputModeNames()
    {
        addEntry(ZKStringToken("Walk"), 1);
        addEntry(ZKStringToken("Build"), 2);
    }
};
} // namespace

// Members are initialised in the order the class declares them, not the order written here. That
// order matters: the allocator must exist before mXMLSetter takes its pointer, and mBinaryLoaders
// and mMapFactory before the objects that are given them. The loader registries and the saver all
// receive the same mKeyTypes and mErrors, so a key declared by a test and an error recorded during
// it are common to loading and saving.
PropertyXMLTest::PropertyXMLTest()
    : mXMLAllocator(std::make_unique<TestXMLAllocator>()), mXMLSetter(mXMLAllocator.get()),
      mBinaryLoaders(mKeyTypes, mErrors), mLoaders(mKeyTypes, mErrors, &mBinaryLoaders),
      mpMapLoader(
          new ZKPropertyMapLoaderXML(mMapFactory, mLoaders, new PassThroughArchetypeExpander, nullptr)),
      mSaver(mKeyTypes, mResources, mFileSystem, mErrors)
{
    // From here until the destructor the global SAL instance is this fixture's own member, so two
    // fixtures must not be alive at the same time.
    SAL::setInstance(&mSal);
    mLoaders.registerLoader(kPropertyType_bool, new ZKPropertyLoaderXMLBool);
    mLoaders.registerLoader(kPropertyType_int, new ZKPropertyLoaderXMLInt);
    mLoaders.registerLoader(kPropertyType_UnsignedInt, new ZKPropertyLoaderXMLUnsignedInt);
    mLoaders.registerLoader(kPropertyType_float, new ZKPropertyLoaderXMLFloat);
    mLoaders.registerLoader(kPropertyType_string, new ZKPropertyLoaderXMLString);
    mLoaders.registerLoader(kPropertyType_stringtoken, new ZKPropertyLoaderXMLStringToken);
    mLoaders.registerLoader(kPropertyType_Identifier, new ZKPropertyLoaderXMLIdentifier);
    mLoaders.registerLoader(kPropertyType_PropertyKey, new ZKPropertyLoaderXMLPropertyKey);
    mLoaders.registerLoader(kPropertyType_unicodestring, new ZKPropertyLoaderXMLUnicodeString);
    mLoaders.registerLoader(kPropertyType_unicodestringtoken, new ZKPropertyLoaderXMLUnicodeStringToken);
    // The finder maps "Ping" to 7, "Pong" to 8 and any other name to 0. The saver below gets the
    // same finder, so an id that was read is written back under its name.
    mLoaders.registerLoader(kPropertyType_MessageTypeID, new ZKPropertyLoaderXMLMessageTypeID(mMessageTypes));
    mLoaders.registerLoader(kPropertyType_vector2, new ZKPropertyLoaderXMLVector2);
    mLoaders.registerLoader(kPropertyType_vector3, new ZKPropertyLoaderXMLVector3);
    mLoaders.registerLoader(kPropertyType_unitvector3, new ZKPropertyLoaderXMLUnitVector3);
    mLoaders.registerLoader(kPropertyType_ZKUTransform, new ZKPropertyLoaderXMLZKUTransform);
    mLoaders.registerLoader(kPropertyType_FloatList, new ZKPropertyLoaderXMLFloatList);
    mLoaders.registerLoader(kPropertyType_IntList, new ZKPropertyLoaderXMLIntList);
    mLoaders.registerLoader(
        kPropertyType_ePropertyType,
        new ZKPropertyLoaderXMLTemplateEnum<ZKPropertyType, kAllocBucketGeneral>(mLoaders.getErrorHandler()));
    mLoaders.registerLoader(kPropertyType_InputMode, new ZKPropertyLoaderXMLEnumFromString(InputModeNames()));
    mLoaders.registerLoader(kPropertyType_IALButtonEnum, new ZKPropertyLoaderXMLIALButton);
    mLoaders.registerLoader(kPropertyType_Resource, new ZKPropertyLoaderXMLResource);
    // The fake resources serve a texture only when the test has put its name in
    // mResources.textures; for other names load returns null.
    mLoaders.registerLoader(kPropertyType_Texture, new ZKPropertyLoaderXMLTexture(mResources));
    mLoaders.registerLoader(kPropertyType_EntityHandle, new ZKPropertyLoaderXMLEntityHandle(mSettings));
    // The two Dev types get no-op loaders and have no saver below.
    mLoaders.registerLoader(kPropertyType_DevString, new ZKPropertyLoaderXMLNoOp);
    mLoaders.registerLoader(kPropertyType_DevPropertyMap, new ZKPropertyLoaderXMLNoOp);
    // This loader receives the registry that is being filled here, along with the resources. Its
    // XML comes from mResources, so a test has to add the text to xmlFiles under the referenced
    // name first. There is no saver for this type.
    mLoaders.registerLoader(kPropertyType_XMLRef,
                            new ZKPropertyLoaderXMLPropertyFromXML(mResources, mLoaders));
    // The map loader was built with mLoaders and is now registered in it, which closes the loop: a
    // map nested in a map is found through the registry and comes back to the same loader. The
    // fixture keeps a plain pointer to it and does not delete it.
    mLoaders.registerLoader(kPropertyType_propertymap, mpMapLoader);

    // The savers follow the order of the loaders. A new type normally needs a line in both lists;
    // only DevString, DevPropertyMap and XMLRef are registered for loading alone.
    mSaver.addPropertySaver(kPropertyType_bool, new ZKPropertySaverXMLBool);
    mSaver.addPropertySaver(kPropertyType_int, new ZKPropertySaverXMLInt);
    mSaver.addPropertySaver(kPropertyType_UnsignedInt, new ZKPropertySaverXMLUnsignedInt);
    mSaver.addPropertySaver(kPropertyType_float, new ZKPropertySaverXMLFloat);
    mSaver.addPropertySaver(kPropertyType_string, new ZKPropertySaverXMLString);
    mSaver.addPropertySaver(kPropertyType_stringtoken, new ZKPropertySaverXMLStringToken);
    mSaver.addPropertySaver(kPropertyType_Identifier, new ZKPropertySaverXMLIdentifier);
    mSaver.addPropertySaver(kPropertyType_PropertyKey, new ZKPropertySaverXMLPropertyKey);
    mSaver.addPropertySaver(kPropertyType_unicodestring, new ZKPropertySaverXMLUnicodeString);
    mSaver.addPropertySaver(kPropertyType_unicodestringtoken, new ZKPropertySaverXMLUnicodeStringToken);
    mSaver.addPropertySaver(kPropertyType_MessageTypeID, new ZKPropertySaverXMLMessageTypeID(mMessageTypes));
    mSaver.addPropertySaver(kPropertyType_vector2, new ZKPropertySaverXMLVector2);
    mSaver.addPropertySaver(kPropertyType_vector3, new ZKPropertySaverXMLVector3);
    mSaver.addPropertySaver(kPropertyType_unitvector3, new ZKPropertySaverXMLUnitVector3);
    mSaver.addPropertySaver(kPropertyType_ZKUTransform, new ZKPropertySaverXMLZKUTransform);
    mSaver.addPropertySaver(kPropertyType_FloatList, new ZKPropertySaverXMLFloatList);
    mSaver.addPropertySaver(kPropertyType_IntList, new ZKPropertySaverXMLIntList);
    mSaver.addPropertySaver(kPropertyType_ePropertyType, new ZKPropertySaverXMLTemplateEnum<ZKPropertyType>);
    mSaver.addPropertySaver(kPropertyType_InputMode, new ZKPropertySaverXMLEnumFromString(InputModeNames()));
    mSaver.addPropertySaver(kPropertyType_IALButtonEnum, new ZKPropertySaverXMLIALButton);
    mSaver.addPropertySaver(kPropertyType_Resource, new ZKPropertySaverXMLResource);
    mSaver.addPropertySaver(kPropertyType_Texture, new ZKPropertySaverXMLTexture);
    mSaver.addPropertySaver(kPropertyType_EntityHandle, new ZKPropertySaverXMLEntityHandle);
    // The saver registers itself for nested maps, so saving recurses through the same object.
    // Unlike the other savers, this one is a member of the fixture and not made with new.
    mSaver.addPropertySaver(kPropertyType_propertymap, &mSaver);
}

PropertyXMLTest::~PropertyXMLTest()
{
    // Drops the cache's references to XML files and textures while the SAL instance and the XML
    // statics are still in place. Left to the destructor of mResources, that would happen only
    // after both were gone.
    mResources.cache.clear();
    // mSal is destroyed with the fixture, so the global pointer must be cleared first or it would
    // dangle into the next test.
    SAL::setInstance(nullptr);
    // This runs in the destructor body because mXMLSetter and mXMLAllocator are destroyed only
    // afterwards, so the XML allocator is still there while the statics are cleaned up.
    ZKUXMLUtil::cleanupZKUXMLUtilStatics();
}

// The memory file lives only for the duration of the call, and the name "test" merely labels the
// text; no resource of that name is looked up here.
ZKURefCountedPtr<IZKPropertyMap> PropertyXMLTest::loadText(std::string const& text)
{
    MemoryFile file(text);
    return ZKURefCountedPtr<IZKPropertyMap>(ZKUPropertyMapLoadSerializerXML(mLoaders).loadMap(
        file, ZKUResourceName(u"test"), kAllocBucketGeneral));
}

// The file starts empty, is filled by saveMap and is then read back as text. The saver takes key
// types from mKeyTypes, so a test declares the map's keys before calling this.
std::string PropertyXMLTest::saveText(ZKURefCountedPtr<IZKPropertyMap> const& map)
{
    MemoryFile file;
    ZKUPropertyMapSaveSerializerXML(mSaver).saveMap(map, file);
    return file.text();
}
