// The resource system as its factory builds it, over packages served from memory: the engine's
// resource types, the bundle road from message to loaded description, the pre-game wait and the
// report written when the system goes.
#include "resource/ZKAResourceSystem.h"
#include "BundleTestSupport.h"
#include "core/file/ZKRawResource.h"
#include "core/file/ZKUXMLResource.h"
#include "core/message/ZKUMessageSendFromFile.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "property/PropertyTestSupport.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/convert/IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"
#include "property/convert/IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar.h"
#include "property/convert/ZKPropertyValueCopier.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKAGameUserSettings.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "render/particle/ZKRParticleSystemDescLoader.h"
#include "resource/ZKAResourceRegistrar.h"
#include "resource/ZKAResourceSystemFactory.h"
#include "resource/ZKAStreamReader.h"
#include "resource/ZKFactoryFactoryWii.h"

#include "console/OS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The two integer properties the test maps use. Their types are entered in the key type map by the
// fixture's constructor.
ZKPropertyKey const kSpeed{ZKStringToken("Speed")};
ZKPropertyKey const kSize{ZKStringToken("Size")};

// The property types used by the maps in these tests. Both converter registrars walk this list, so
// a test map with a value of another type would need its type added here.
constexpr ZKPropertyType kPlainTypes[] = {kPropertyType_int, kPropertyType_stringtoken};

// The plain types' converters, as the game's registrars give them; records the manager it was given.
class PlainFromPrimitive : public IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar
{
public:
    // Takes the address of a variable belonging to the fixture, which must outlive this object
    // since registration writes through it.
    explicit PlainFromPrimitive(IZKUResourceManager** given) : mpGiven(given) {}
    void
    registerCreators(ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>& types,
                     ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper&,
                     IZKUResourceManager& resources) override
    {
        *mpGiven = &resources;
        // A copier serves both types because their primitive form is the value itself. Each type
        // gets its own new instance instead of sharing one.
        for (ZKPropertyType type : kPlainTypes)
        {
            types.registerMapping(type, new ZKPropertyValueCopier);
        }
    }

private:
    IZKUResourceManager** mpGiven;
};

class PlainToPrimitive : public IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar
{
public:
    void registerCreators(ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueToPrimitiveFactory>& types,
                          ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper&) override
    {
        for (ZKPropertyType type : kPlainTypes)
        {
            types.registerMapping(type, new ZKPropertyValueCopier);
        }
    }
};

// The engine's registrar, counting its calls.
class CountingRegistrar : public ZKAResourceRegistrar
{
public:
    // The override is const, like the function it replaces, which is why the counters it changes
    // are mutable.
    void Register(IZKUResourceManager& manager, ZKUPropertyMapLoaderMaster& master) const override
    {
        ++registered;
        ZKAResourceRegistrar::Register(manager, master);
        // The particle-system type is added after the base class has registered the engine's own
        // types, in the same call, so it is known before any package is read.
        manager.registerResourceType(kResourceTypePSys, new ZKRParticleSystemDescLoader,
                                     new ZKUTemplatedResourceFactory<ZKRParticleSystemDesc>);
    }
    void Unregister() const override
    {
        ++unregistered;
        ZKAResourceRegistrar::Unregister();
    }

    mutable int registered = 0;
    mutable int unregistered = 0;
};

// The value pools outlive the message prototypes, which hold maps.
struct ValuePools
{
    // Wrapped in a struct so that it can be a base class. A data member of the fixture would be
    // built after the message support in the other base and destroyed before it.
    ZKPropertyValue::ScopedPropertyValuePoolManager pools{true};
};

// The order of the bases matters: the pools are listed first, so they are constructed before the
// bundle support and destroyed after it.
class ZKAResourceSystemTest : private ValuePools, public BundleTest
{
protected:
    // The settings are processed and the key types entered before the factory builds the system,
    // so that the system starts with both complete.
    ZKAResourceSystemTest()
    {
        mSettings.processConfiguration(false);
        mKeyTypes.emplace(kSpeed, kPropertyType_int);
        mKeyTypes.emplace(kSize, kPropertyType_int);
        mKeyTypes.emplace(kArchetypeToken, kPropertyType_stringtoken);
        mpSystem.reset(mFactory.createResourceSystem());
    }
    ~ZKAResourceSystemTest() override
    {
        // The system goes first, while the bus, writer and error handler it was built with still
        // exist. The shared empty map is cleared next, because after this body the base classes
        // are destroyed and the value pools with them.
        mpSystem.reset();
        ZKPropertyMapFactory::clearEmptyPropertyMap();
    }

    // A package on the disc under the retail SKU folder, its members of the given type.
    void putPackage(char16_t const* name,
                    std::vector<std::pair<std::string, std::vector<unsigned char>>> members, char const* type)
    {
        QVPackageFileWriter writer;
        for (auto const& [path, bytes] : members)
        {
            // Every member of one package gets the same type text, so a test that needs several
            // resource types writes several packages.
            EXPECT_TRUE(writer.addFile(path, bytes, true, {type}));
        }
        std::u16string const path = u"data/Wii/00_Retail/" + std::u16string(name);
        // The bytes and the listing are separate: this map supplies the content, and the set below
        // says the file is on the disc. A name entered only in the set is a package that exists
        // but can't be read.
        mpLayer->files[path] = writer.write();
        mDiscFiles.insert(path);
    }
    // The binary form of a map of the given properties.
    std::vector<unsigned char>
    binary(std::initializer_list<std::pair<ZKPropertyKey, ZKPropertyValue*>> entries)
    {
        // Saving goes through the system under test, so this helper can be used only while the
        // system exists.
        ZKURefCountedPtr<IZKPropertyMap> const map(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        for (auto const& [key, value] : entries)
        {
            map->addProperty(key, value);
        }
        // A fixed block large enough for the small maps used here. After writing, the stream
        // position tells how many bytes were used, and the block is cut to that length so that no
        // trailing zeros end up in the package.
        std::vector<unsigned char> block(4096);
        ZKAInMemoryByteStream file(block.data(), static_cast<unsigned int>(block.size()));
        EXPECT_TRUE(mpSystem->saveMap(map, file, kPropertyMapSerializationBinary));
        block.resize(file.tell());
        return block;
    }
    void addBundle(char16_t const* name)
    {
        // The request goes over the message bus, as it does in the game, so this also tests that
        // the system listens for it.
        mBus.dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::AddResourceBundle, name));
    }
    // Enough frames for every package here to be read and loaded.
    void runFrames()
    {
        // Each update moves the pending bundles on by a step. The count is a generous bound
        // instead of a condition, so a bundle that never finishes can't hang the test.
        for (int frame = 0; frame < 20; ++frame)
        {
            mpSystem->update();
        }
    }
    ZKURefCountedConstPtr<IZKUResource> load(char16_t const* name, ZKUResourceType type)
    {
        return mpSystem->getResourceManager().load(ZKUResourceName(name), true, type, nullptr);
    }
    // Compares whole recorded lines, including tabs and a trailing newline, so a message that
    // differs in one character counts as 0.
    long countLines(std::string const& line) const { return std::ranges::count(mWriter.lines, line); }

    ZKAGameUserSettings mSettings;
    CountingRegistrar mRegistrar;
    // Filled in by the from-primitive registrar. It stays null if the factory never calls that
    // registrar, which makes the comparison in the first test fail.
    IZKUResourceManager* mpInitializedWith = nullptr;
    ZKFactoryFactoryWii mFactories;
    ZKPropertyKeyToTypeMap mKeyTypes;
    // Members are initialized in declaration order, so the settings, registrar, factories and key
    // types handed over here have to be declared above this line.
    ZKAResourceSystemFactory mFactory{mBus,
                                      mSettings,
                                      mRegistrar,
                                      new PlainFromPrimitive(&mpInitializedWith),
                                      new PlainToPrimitive,
                                      mWriter,
                                      mFactories,
                                      mKeyTypes,
                                      mTimekeeper,
                                      mErrors};
    // Declared last, so that it would be destroyed before the factory and the objects the factory
    // was given even without the explicit reset.
    std::unique_ptr<ZKAResourceSystem> mpSystem;
};

TEST_F(ZKAResourceSystemTest, BuiltSystemIsRegisteredAndInitializedOnceWithItsOwnManager)
{
    ASSERT_TRUE(mpSystem);
    EXPECT_EQ(mRegistrar.registered, 1);
    EXPECT_EQ(mRegistrar.unregistered, 0);
    // The converters must be given the manager the system itself hands out; with another one,
    // conversions that need resources would look in the wrong place.
    EXPECT_EQ(mpInitializedWith, &mpSystem->getResourceManager());
    EXPECT_EQ(ZKUMessageSendFromFile::getResourceManager(), &mpSystem->getResourceManager());
}

TEST_F(ZKAResourceSystemTest, EngineTypesLoadFromAPackageWithNoFurtherRegistration)
{
    std::string const xml = "<Zoo/>";
    // One package per resource type: three types that the engine's registration covers, and a
    // render model that it does not.
    putPackage(u"Text.pkg", {{"config/zoo.xml", {xml.begin(), xml.end()}}}, "xml");
    putPackage(u"Blob.pkg", {{"config/blob.bin", {1, 2, 3}}}, "raw");
    putPackage(u"Maps.pkg", {{"config/speeds.pmp", binary({{kSpeed, makeValue(4)}})}}, "PMap");
    putPackage(u"Models.pkg", {{"models/panda.mdl", {1}}}, "renderModel");
    for (char16_t const* bundle : {u"Text.pkg", u"Blob.pkg", u"Maps.pkg", u"Models.pkg"})
    {
        addBundle(bundle);
    }
    // No frames are run beforehand, so the wait itself has to drive the reading and loading of all
    // four packages.
    EXPECT_TRUE(mpSystem->waitUntilPreGameResourcesAreLoaded());

    // The package holds "config/zoo.xml" and the request is "Config/Zoo.xml", so this also shows
    // that resource names ignore case.
    EXPECT_NE(dynamic_cast<ZKUXMLResource const*>(load(u"Config/Zoo.xml", kResourceTypeXml).get()), nullptr);
    auto const raw = load(u"config/blob.bin", kResourceTypeRaw);
    ASSERT_NE(dynamic_cast<ZKRawResource const*>(raw.get()), nullptr);
    EXPECT_EQ(raw->getResourceSize(), 3u);
    auto const* const map =
        dynamic_cast<IZKPropertyMap const*>(load(u"config/speeds.pmp", kResourceTypePMap).get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getInt(kSpeed), 4);
    // The package was read without failure, yet the load gives an empty handle because no loader
    // is registered for the type.
    EXPECT_FALSE(load(u"models/panda.mdl", kResourceTypeRenderModel))
        << "the game's registrar adds that type";
}

// Particle-system files come in packages too: the game registers their loader beside the engine's
// types, and a package member is read into a description with one simulator per element.
TEST_F(ZKAResourceSystemTest, ParticleSystemsInAPackageLoadAsDescriptions)
{
    // Static because the report handler is a plain function pointer: the lambda can't capture, so
    // it can reach only static storage. It is cleared in case the test runs more than once in one
    // process.
    static std::vector<std::string> sReports;
    sReports.clear();
    OSStandInReportHandler const previous =
        OSStandInSetReportHandler([](char const* text) { sReports.emplace_back(text); });
    std::string const xml = "<!-- two simulators --><first/><second/>";
    putPackage(u"Particles.pkg", {{"particles/hearts.psys", {xml.begin(), xml.end()}}}, "psys");
    addBundle(u"Particles.pkg");
    EXPECT_TRUE(mpSystem->waitUntilPreGameResourcesAreLoaded());
    // The former handler is put back before the first check, so that reports made later go where
    // they normally would and not into this list.
    OSStandInSetReportHandler(previous);
    // The first report is streamed only when the check fails, which means the list isn't empty, so
    // the index is valid.
    EXPECT_TRUE(sReports.empty()) << sReports[0];
    // The handle is kept in a variable because the raw pointer taken from it below must not
    // outlive the last reference.
    ZKURefCountedConstPtr<IZKUResource> const loaded = load(u"particles/hearts.psys", kResourceTypePSys);
    auto const* const description = dynamic_cast<ZKRParticleSystemDesc const*>(loaded.get());
    ASSERT_NE(description, nullptr);
    // The source text has a comment and two elements; the comment adds no simulator, so the count
    // is 2 and not 3.
    EXPECT_EQ(description->getSimulatorCount(), 2u);
}

// The road a setting's description takes: bundles requested on the bus, packages read and their
// members loaded frame by frame, and a binary description whose archetype lives in another package.
TEST_F(ZKAResourceSystemTest, DescriptionFromABundleInheritsFromItsArchetypeInAnotherBundle)
{
    // The bear gives Speed 1 and Size 2, while the panda names the bear as its archetype and sets
    // only Speed to 9. The merged result is therefore Speed 9 and Size 2.
    putPackage(u"Archetypes.pkg",
               {{"objects/bear.dsc", binary({{kSpeed, makeValue(1)}, {kSize, makeValue(2)}})}}, "PMap");
    // The archetype is named in mixed case, although the member is stored as "objects/bear.dsc";
    // the reference is resolved like any other resource name.
    putPackage(u"Animals.pkg",
               {{"objects/panda.dsc", binary({{kArchetypeToken, makeValue(ZKStringToken("Objects/Bear.dsc"))},
                                              {kSpeed, makeValue(9)}})}},
               "PMap");
    addBundle(u"Archetypes.pkg");
    addBundle(u"Animals.pkg");
    // Running frames first takes the ordinary frame-by-frame route. The wait that follows then
    // confirms that nothing is still pending or has failed.
    runFrames();
    EXPECT_TRUE(mpSystem->waitUntilPreGameResourcesAreLoaded());

    ZKURefCountedPtr<IZKPropertyMap> const panda =
        mpSystem->getResourceManager().getPropertyMapCache().findDescription(
            ZKUResourceName(u"Objects/Panda.dsc"));
    ASSERT_TRUE(panda);
    EXPECT_EQ(panda->getInt(kSpeed), 9) << "its own value";
    EXPECT_EQ(panda->getInt(kSize), 2) << "from the archetype";
    // Compares addresses, not contents: the description cache and the general load must share one
    // map, or a change seen through one would be missed by the other.
    EXPECT_EQ(panda.get(), load(u"objects/panda.dsc", kResourceTypePMap).get()) << "the cached map";
}

// The packages the game asks for at start-up, as the build bakes them onto the sample disc.
TEST_F(ZKAResourceSystemTest, SampleDiscStartUpPackagesLoadThroughTheBundleRoad)
{
    char16_t const* const packages[] = {u"PropertyKeys.pkg",      u"Loading2.pkg",        u"Loading3.pkg",
                                        u"Loading3Transient.pkg", u"LanguageStartup.pkg", u"Loading4.pkg",
                                        u"US_ENG_StrapScreen.pkg"};
    for (char16_t const* name : packages)
    {
        // The file is read from the host under the sample disc folder, then served under the path
        // that the system asks for. Narrowing the name unit by unit works because these names are
        // plain ASCII.
        std::string const host = std::string(ZK_SAMPLE_DISC) + "/data/Wii/00_Retail/" +
                                 std::string(name, name + std::char_traits<char16_t>::length(name));
        std::ifstream in(host, std::ios::binary);
        // Stops the test at once with the path in the message; going on would register an empty
        // file and hide the real cause.
        ASSERT_TRUE(in) << host;
        std::u16string const path = u"data/Wii/00_Retail/" + std::u16string(name);
        mpLayer->files[path] = std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
        mDiscFiles.insert(path);
        // Requested only after its bytes and its listing are in place, and in the order of the
        // list above.
        addBundle(name);
    }
    runFrames();
    EXPECT_TRUE(mpSystem->waitUntilPreGameResourcesAreLoaded());
    // Checked besides the result of the wait, so that a failure logged during the frames before it
    // is caught as well.
    EXPECT_EQ(countLines("Pre-game resources are incomplete: a resource bundle's package could not be read."),
              0);
}

TEST_F(ZKAResourceSystemTest, PreGameWaitWithAnUnreadablePackageEndsWithTheFailureReported)
{
    std::string const xml = "<Zoo/>";
    putPackage(u"Text.pkg", {{"config/zoo.xml", {xml.begin(), xml.end()}}}, "xml");
    // Listed as present but given no bytes, so the package is found and its read then fails.
    mDiscFiles.insert(u"data/Wii/00_Retail/Gone.pkg");
    // The bad package is requested first on purpose: if a failure stopped the queue, the good one
    // behind it would never load and the last check would fail.
    addBundle(u"Gone.pkg");
    addBundle(u"Text.pkg");

    // The call has to return at all, not only return false: a wait that counted the failed bundle
    // as still pending would never end.
    EXPECT_FALSE(mpSystem->waitUntilPreGameResourcesAreLoaded());
    EXPECT_EQ(countLines("Pre-game resources are incomplete: a resource bundle's package could not be read."),
              1);
    EXPECT_TRUE(load(u"config/zoo.xml", kResourceTypeXml)) << "the bundle after the failed one still loads";
}

TEST_F(ZKAResourceSystemTest, DestroyingTheSystemWritesTheMissingResourceReportOnceAndUnregisters)
{
    // The miss is entered directly in the statistics that the factory holds, so the test doesn't
    // depend on which failed loads get recorded.
    mFactory.getResourceEventStats().recordMissingResourcePathAndType(
        ZKUnicodeStringToken(u"config/loose.xml"), kResourceTypeXml);
    // Destroyed here and not by the fixture, because the report is written during destruction and
    // must be checked afterwards. The fixture's own reset then finds a null pointer and does
    // nothing.
    mpSystem.reset();

    EXPECT_EQ(countLines("\t\t<Files Include=\"config/loose.xml\">\n"), 1);
    EXPECT_EQ(mRegistrar.unregistered, 1);
    // The message class holds the manager in a static place, so it must be cleared; otherwise the
    // next message sent from a file would use a destroyed manager.
    EXPECT_EQ(ZKUMessageSendFromFile::getResourceManager(), nullptr);
}

TEST_F(ZKAResourceSystemTest, StateFollowsTheSimulationMessages)
{
    // A new system is already in state 1 without any start message. Stop takes it to 0 and start
    // brings it back to 1.
    EXPECT_EQ(mpSystem->getState(), 1);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::StopGameSimulation));
    EXPECT_EQ(mpSystem->getState(), 0);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::StartGameSimulation));
    EXPECT_EQ(mpSystem->getState(), 1);
}

TEST_F(ZKAResourceSystemTest, MapSavedInBinaryLoadsBackFromAStreamAndOtherBytesGiveNone)
{
    // The byte block must outlive the stream and the reader built on it, so it is kept in a
    // variable of its own.
    std::vector<unsigned char> bytes = binary({{kSpeed, makeValue(7)}});
    ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ZKAStreamReader reader(file);
    ZKURefCountedPtr<IZKPropertyMap> const map = mpSystem->loadMap(reader, kAllocBucketGeneral);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getInt(kSpeed), 7);

    std::vector<unsigned char> other{'n', 'o', 't', ' ', 'a', ' ', 'm', 'a', 'p'};
    ZKAInMemoryByteStream otherFile(other.data(), static_cast<unsigned int>(other.size()));
    ZKAStreamReader otherReader(otherFile);
    // Bytes that aren't a saved map give a null pointer instead of an empty map, so a caller can
    // tell a failed load from a map without properties.
    EXPECT_FALSE(mpSystem->loadMap(otherReader, kAllocBucketGeneral));
}
} // namespace
