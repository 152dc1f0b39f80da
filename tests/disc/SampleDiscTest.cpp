// The baked sample disc: its packages mount through the package drive, the property-keys package
// declares its keys, and descriptions read from packages in the binary form come back with their
// live values and their archetypes.
#include "core/file/InMemoryFileLayer.h"
#include "core/file/ZKAFileSystem.h"
#include "core/file/ZKAMemoryMappedDPackDrive.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "property/convert/ZKComplexPropertyMapFromPrimitivePropertyMapFactory.h"
#include "property/convert/ZKPropertyKeyRegistry.h"
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyMapFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyValueCopier.h"
#include "property/convert/ZKPropertyVectorFromPrimitiveFactory.h"
#include "property/convert/ZKResourceNameFromPrimitiveFactory.h"
#include "property/keys/ZKURegisterPropertyTypes.h"
#include "property/xml/CompositeXMLTestSupport.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"
#include "support/CountingResourceSystem.h"

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Property maps read from the mounted packages, in whichever form a member holds.
class PackageMembers : public NullResourceManager
{
public:
    explicit PackageMembers(IZKUFileSystem& files) : mFiles(files) {}

    // Opens the member, lets the master pick a loader from the open file, and returns the map it
    // builds. The pointer is empty if the file is not valid, another resource type is asked for,
    // or no master has been set.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        IZKUSynchronousFile* const file =
            mFiles.openFile(ZKUnicodeString(name.getStr().c_str()), ZKUFileMode::kAccessRead,
                            ZKUFileMode::kOpenBinary, kAllocBucketGeneral);
        IZKUPropertyMapLoadSerializer const* const loader =
            file->isValid() && type == kResourceTypePMap && master != nullptr ? master->getLoader(*file)
                                                                              : nullptr;
        // The map is taken into a counted pointer before the file is closed, and the file is
        // closed on the failing paths too.
        ZKURefCountedConstPtr<IZKUResource> map(
            loader != nullptr ? loader->loadMap(*file, name, kAllocBucketGeneral) : nullptr);
        mFiles.closeFile(file);
        return map;
    }

    // Set after construction, because the master is itself built from parts that refer to this
    // object.
    ZKUPropertyMapLoaderMaster const* master = nullptr;

private:
    IZKUFileSystem& mFiles;
};

// Connects the whole reading path: packages mount into mDiscFiles, mMembers opens their members
// there, and mMaster picks the loader, which turns binary data into a primitive map and then into
// the final property map. Archetypes and nested resources are fetched through mMembers again, so
// they may lie in another mounted package.
class SampleDiscTest : public CompositeXMLTest
{
protected:
    using FromTypes = ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper;

    SampleDiscTest()
    {
        ZKURegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        // The registrars are temporaries; what lasts are the mappings they put into the maps
        // passed to them.
        ZKSerializableTypeRegistrar().registerSerializableTypes(mSerializableTypes);
        ZKPropertyValueDeserializerRegistrar(mPropertyDeserializer).registerDeserializers(mDeserializers);
        // These types each get a copier of their own. Resource names, nested maps and vectors need
        // the special factories registered below.
        for (ZKPropertyType type : {kPropertyType_int, kPropertyType_float, kPropertyType_stringtoken,
                                    kPropertyType_unicodestring, kPropertyType_vector3})
        {
            mpFromTypes->registerMapping(type, new ZKPropertyValueCopier);
        }
        mpFromTypes->registerMapping(kPropertyType_Resource, new ZKResourceNameFromPrimitiveFactory);
        mpFromTypes->registerMapping(kPropertyType_propertymap,
                                     new ZKPropertyMapFromPrimitiveFactory(*mpFromKeys, mMembers, mErrors));
        // The vector factory is given the very mapper it is registered in, so it works from the
        // same mappings as single values.
        mpFromTypes->registerMapping(kPropertyType_propertyvector,
                                     new ZKPropertyVectorFromPrimitiveFactory(*mpFromTypes));
        mMembers.master = &mMaster;
    }
    ~SampleDiscTest() override
    {
        // The drives were mounted into a file system that outlives them, since mDrives is declared
        // later and so destroyed first. Dismounting here keeps it from holding pointers to drives
        // that are gone.
        for (auto const& drive : mDrives)
        {
            mDiscFiles.dismountDrive(drive.get());
        }
    }

    // Mounts the baked package at path (under the disc's content root); false when it cannot.
    bool mount(std::string const& path)
    {
        // Reads the package from the host's disc into the memory layer, where the drive finds it
        // under its path without the root and "/data/".
        std::ifstream in(std::string(ZK_DISC_ROOT) + "/data/" + path, std::ios::binary);
        // Widens the path character by character, which is right for plain ASCII names.
        std::u16string const name(path.begin(), path.end());
        mLayer.files[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The drive is stored before it is mounted, so it lives as long as the fixture and is
        // dismounted with the others.
        mDrives.push_back(std::make_unique<ZKAMemoryMappedDPackDrive>(&mLayer, mFactory,
                                                                      ZKUnicodeString(name.c_str()), false));
        // If the host file did not open, the layer holds an empty entry under this name. The check
        // comes first, so in that case no mount is tried.
        return in.is_open() &&
               mDrives.back()->mountDrive(mDiscFiles) == ZKAMemoryMappedDPackDrive::kStateMounted;
    }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves just this function
    // and the calling test carries on.
    void registerDiscKeys()
    {
        ASSERT_TRUE(mount("Wii/00_Retail/PropertyKeys.pkg"));
        CountingResourceSystem resourceSystem;
        // The registry reads through mMembers, so the package has to be mounted first. What it
        // declares lands in mKeyTypes and remains after both local objects are gone.
        ZKPropertyKeyRegistry(resourceSystem, mKeyTypes, mMembers, mErrors).registerPropertyTypes();
    }
    ZKURefCountedConstPtr<IZKPropertyMap> description(char16_t const* name)
    {
        return mMembers.loadTypedConst<IZKPropertyMap>(ZKUResourceName(name), true, kResourceTypePMap);
    }

    // The order of these members matters, as they are initialised from top to bottom: the file
    // system takes the factory, the member reader takes the file system, and the master at the end
    // takes most of the others.
    InMemoryFileLayer mLayer;
    ZKUSynchronousFileFactory mFactory;
    ZKAFileSystem mDiscFiles{mFactory};
    std::vector<std::unique_ptr<ZKAMemoryMappedDPackDrive>> mDrives;
    PackageMembers mMembers{mDiscFiles};
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> mSerializableTypes{
        ZKSerializableType::Invalid};
    ZKPropertyTypeToDeserializationObjectMapper mDeserializers{mSerializableTypes};
    ZKPropertyDeserializer mPropertyDeserializer{mKeyTypes, mDeserializers, mErrors};
    // Still empty when it is passed on to mpFromKeys below. The constructor body fills it later
    // through this same pointer, so the key mapper sees the mappings too.
    FromTypes* const mpFromTypes = new FromTypes;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper* const mpFromKeys =
        new ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper(mKeyTypes, mpFromTypes);
    ZKUPropertyMapLoaderMaster mMaster{mLoaders,
                                       new ZKComplexPropertyMapFromPrimitivePropertyMapFactory(
                                           new ZKPropertyMapLoaderBinary(mKeyTypes, mDeserializers, mErrors),
                                           mpFromKeys, mMembers, mErrors)};
};

TEST_F(SampleDiscTest, EveryStartUpPackageMountsFromTheRetailPackfilesFolder)
{
    // The thirteen packages stay mounted together until the fixture ends.
    for (char const* name :
         {"PropertyKeys", "LanguageStartup", "Loading2", "Loading3", "Loading3Transient", "Loading4",
          "US_JPN_StrapScreen", "US_ENG_StrapScreen", "US_GER_StrapScreen", "US_FRA_StrapScreen",
          "US_SPA_StrapScreen", "US_ITA_StrapScreen", "US_NED_StrapScreen"})
    {
        EXPECT_TRUE(mount(std::string("Wii/00_Retail/") + name + ".pkg")) << name;
    }
    // Mounting alone does not prove that members can be read, so one property map is loaded
    // through the drives.
    EXPECT_TRUE(description(u"Startup/Placeholder.pmp"));
}

TEST_F(SampleDiscTest, ThePropertyKeysPackageDeclaresTheDataOnlyKeys)
{
    registerDiscKeys();

    struct Case
    {
        char const* key;
        ZKPropertyType type;
    } const cases[] = {
        {"BenchSeats", kPropertyType_int},          {"ShadeLevel", kPropertyType_float},
        {"HabitatKind", kPropertyType_stringtoken}, {"KeeperNote", kPropertyType_unicodestring},
        {"DisplayModel", kPropertyType_Resource},   {"PaintColour", kPropertyType_vector3},
    };
    for (Case const& c : cases)
    {
        // Looks in the same map that the registry filled, and asserts the hit before the iterator
        // is used.
        auto const found = mKeyTypes.find(ZKPropertyKey(ZKStringToken(c.key)));
        ASSERT_NE(found, mKeyTypes.end()) << c.key;
        EXPECT_EQ(found->second, c.type) << c.key;
    }
    EXPECT_TRUE(mErrors.reports.empty()) << "no key of the file is declared otherwise in code";
}

TEST_F(SampleDiscTest, DescriptionsFromPackagesKeepTheirValuesAndInheritFromTheOtherPackage)
{
    // The keys used below come from data and not from code, so they must be known before the
    // binary descriptions that use them are read.
    registerDiscKeys();
    // Both packages are mounted before the first load, because loading a description also needs
    // its archetypes.
    ASSERT_TRUE(mount("Wii/00_Retail/SampleSeats.pkg"));
    ASSERT_TRUE(mount("Wii/00_Retail/SampleObjects.pkg"));
    ZKPropertyKey const seats(ZKStringToken("BenchSeats"));
    ZKPropertyKey const shade(ZKStringToken("ShadeLevel"));
    ZKPropertyKey const habitat(ZKStringToken("HabitatKind"));
    ZKPropertyKey const model(ZKStringToken("DisplayModel"));
    ZKPropertyKey const note(ZKStringToken("KeeperNote"));

    ZKURefCountedConstPtr<IZKPropertyMap> const bench = description(u"Objects/Sample/Bench.dsc");
    ASSERT_TRUE(bench);
    // Here and below the fallback differs from the expected value, so a property that was lost
    // cannot pass by chance.
    EXPECT_EQ(bench->getInt(seats, 0), 4) << "its own value wins";
    EXPECT_TRUE(bench->getPropertyConst<ZKUResourceName>(model) ==
                ZKUResourceName(u"objects/sample/bench.mdl"));
    // Comparing floats for equality is sound here, since 0.25 and the 0.75 below have exact binary
    // forms.
    EXPECT_EQ(bench->getFloat(shade, 0), 0.25f) << "from its archetype";
    EXPECT_EQ(bench->getStringToken(habitat, ZKStringToken()), ZKStringToken("Plaza"));

    // The kiosk names two archetypes. One supplies the note and the other the number of seats, so
    // both have to be merged into the map.
    ZKURefCountedConstPtr<IZKPropertyMap> const kiosk = description(u"Objects/Sample/Kiosk.dsc");
    ASSERT_TRUE(kiosk);
    EXPECT_EQ(kiosk->getFloat(shade, 0), 0.75f);
    EXPECT_EQ(kiosk->getUnicodeString(note, ZKUnicodeString()), ZKUnicodeString(u"Freshly painted"))
        << "from the first archetype of its list";
    EXPECT_EQ(kiosk->getInt(seats, 0), 2) << "from the second";
    // Values could come out right although a part was reported as faulty, so the error list is
    // checked as well.
    EXPECT_TRUE(mErrors.reports.empty());
}
} // namespace
