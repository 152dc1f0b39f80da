// The game's XML registrars: the engine's basic types first, then the game's, in the same registries.
#include "property/xml/CompositeXMLTestSupport.h"

#include "ai/JVRBodyPartTranslationTable.h"
#include "ai/JVRRegisterPropertyTypes.h"
#include "game/app/registry/QXLoaderRegistrarBinary.h"
#include "game/app/registry/QXLoaderRegistrarXML.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/app/registry/QXSaverRegistrarXML.h"
#include "game/camera/CameraTestSupport.h"
#include "game/tools/QXObjectDispenser.h"
#include "game/tools/IQXThrowResponse.h"
#include "property/keys/ZKBooleanEnum.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKInteractionMessageType.h"
#include "property/value/ZKPropertyLists.h"
#include "resource/ZKNullByteSwizzler.h"

#include <optional>
#include <set>

namespace
{
// Runs the game's XML loader and saver registrars over the registries of the base fixture. The
// tests then load and save through those registries, so they exercise the registered rows and not
// the loader classes directly.
class QXRegistrarXMLTest : public CompositeXMLTest
{
protected:
    QXRegistrarXMLTest()
    {
        // Start from empty registries, so that only the registrars' objects are counted.
        for (ZKPropertyType type : allTypes())
        {
            // A null entry stands for "no loader" or "no saver": the table test below reads these
            // slots back with findLoader and getSaver and expects null wherever no registrar
            // filled them. The loop must run before the registrars are emplaced, or it would wipe
            // out their rows.
            mLoaders.registerLoader(type, nullptr);
            mSaver.addPropertySaver(type, nullptr);
        }
        // The registrars are optionals so that they can be built here, after the loop, instead of
        // before the constructor body starts.
        mGameLoaders.emplace(mLoaders, mResources, mBus, mMessages, mMapFactory, mSettings, mPredicates,
                             mRandom, mGuids, mTime);
        mGameSavers.emplace(mSaver, mMessageTypes, mSwizzler);
    }
    // Lists the property types from the enumeration's own description, so a type added there is
    // covered without a change here.
    static std::vector<ZKPropertyType> allTypes()
    {
        ZKUPropertyEnumDesc const& desc = ZKUPropertyTraits<ZKPropertyType>::getEnumDesc();
        std::vector<ZKPropertyType> types;
        for (unsigned int i = 0; i < desc.getNumEnumValues(); ++i)
        {
            // The entry's value is taken, not its index, so the list does not depend on the values
            // being consecutive or starting at zero.
            types.push_back(static_cast<ZKPropertyType>(desc.getEnumValue(i).value));
        }
        return types;
    }

    // The swizzler and the timekeeper are handed to the registrars, so they are declared first:
    // members are destroyed in reverse order, and both must outlive the optionals below.
    ZKNullByteSwizzler mSwizzler;
    SetDeltaTimekeeper mTime;
    std::optional<QXLoaderRegistrarXML> mGameLoaders;
    std::optional<QXSaverRegistrarXML> mGameSavers;
};

TEST_F(QXRegistrarXMLTest, LoaderAndSaverTablesDifferOnlyWhereTheyShould)
{
    // These types can be read from XML but have no saver. The two sets must stay disjoint, because
    // the loop tests this one first and would never reach the other for a shared type.
    std::set<ZKPropertyType> const loaderOnly{kPropertyType_DevString,
                                              kPropertyType_DevPropertyMap,
                                              kPropertyType_XMLRef,
                                              kPropertyType_SurfaceTypeEnum,
                                              kPropertyType_SoundSurfaceTypeEnum,
                                              kPropertyType_eSettingType,
                                              kPropertyType_eAnimalVoiceTraitValues};
    std::set<ZKPropertyType> const saverOnly{kPropertyType_PropertyMapOperator, kPropertyType_eTextureStream};
    int loaders = 0;
    int savers = 0;
    for (ZKPropertyType type : allTypes())
    {
        bool const hasLoader = mLoaders.findLoader(type) != nullptr;
        bool const hasSaver = mSaver.getSaver(type) != nullptr;
        // A bool adds 0 or 1, so the sums count the types that have an entry, not the registration
        // calls.
        loaders += hasLoader;
        savers += hasSaver;
        if (loaderOnly.contains(type))
        {
            EXPECT_TRUE(hasLoader && !hasSaver) << type;
        }
        else if (saverOnly.contains(type))
        {
            EXPECT_TRUE(!hasLoader && hasSaver) << type;
        }
        else
        {
            // Types in neither set need both entries or neither. A loader added without its saver
            // fails here, with the type printed.
            EXPECT_EQ(hasLoader, hasSaver) << type;
        }
    }
    // The game's rows, then the engine's.
    EXPECT_EQ(loaders, 38 + 50);
    // The totals agree with the sets above: 88 loaders less the 7 that only load leave 81, and 83
    // savers less the 2 that only save leave 81 as well.
    EXPECT_EQ(savers, 37 + 46);
    // These types have neither entry. The loop above would also accept them with both, so their
    // absence is checked separately.
    for (ZKPropertyType type : {kPropertyType_EntityOperator, kPropertyType_EntityPointer,
                                kPropertyType_NavRep, kPropertyType_NotSerialized, kPropertyType_Unknown})
    {
        EXPECT_EQ(mLoaders.findLoader(type), nullptr) << type;
        EXPECT_EQ(mSaver.getSaver(type), nullptr) << type;
    }
}

TEST_F(QXRegistrarXMLTest, EnumerationsLoadAndSaveByTheirOwnNames)
{
    // The argument is a whole attribute and not just a value, so a case can also leave val out.
    auto const source = [this](std::string const& name)
    {
        return static_cast<int>(
            held<ZKDataSourceType>(load("<Property name=\"S\" type=\"eDataSource\" " + name + "/>")));
    };
    // Only the exact spelling matches: "Family" gives 1 without a report, while "family" falls
    // through to 12.
    EXPECT_EQ(source("val=\"Family\""), 1);
    EXPECT_TRUE(mErrors.reports.empty());
    EXPECT_EQ(source("val=\"family\""), 12);
    EXPECT_EQ(source(""), 12);
    // A name that is not the enumeration's is reported as well as given the last entry.
    EXPECT_EQ(mErrors.reports.size(), 2u);
    auto const interaction = load("<Property name=\"I\" type=\"eInteractionMessageType\" val=\"Nothing\"/>");
    EXPECT_EQ(static_cast<int>(held<ZKInteractionMessageType::eInteractionMessageType>(interaction)), 1);
    // The enumeration has an entry with the value -1, so the saver has to look the name up by
    // value; using the value as an index would not find "NoChange".
    std::unique_ptr<ZKPropertyValue> const noChange(ZKPropertyValueFactory::private_create_calledFromMacro(
        kAllocBucketGeneral, static_cast<ZKBooleanEnum::eBooleanEnum>(-1)));
    EXPECT_EQ(save("B", kPropertyType_eBooleanEnum, *noChange),
              "<Property name=\"B\" type=\"eBooleanEnum\" val=\"NoChange\" />");
}

TEST_F(QXRegistrarXMLTest, BlendSpaceListsLoadTheirChildrenAndSaveThemAsUnnamedElements)
{
    // The type attribute is passed in as text, so that one child below can be written without it.
    auto const child = [](char const* type, char const* name)
    { return std::string("<Property name=\"\" ") + type + " val=\"" + name + "\"/>"; };
    // Four children go in and three come out. RunPosition has no type, so it is left out with a
    // report, and the others keep their order.
    std::unique_ptr<ZKPropertyValue> const list =
        load(property("Blends", "eBlendSpaceIDList",
                      child("type=\"eBlendSpaceID\"", "WalkPosition") + child("", "RunPosition") +
                          child("type=\"eBlendSpaceID\"", "SitHeadlookSpace") +
                          child("type=\"eBlendSpaceID\"", "PivotDirection")));
    ZKPropertyBlendSpaceIDList const expected{ZKBlendSpaceIDTypes::kWalkPosition,
                                              ZKBlendSpaceIDTypes::kSitHeadlookSpace,
                                              ZKBlendSpaceIDTypes::kPivotDirection};
    EXPECT_EQ(held<ZKPropertyBlendSpaceIDList>(list), expected);
    ASSERT_EQ(mErrors.reports.size(), 1u) << "the child without a type";
    EXPECT_EQ(mErrors.reports[0], "Property missing 'type' attribute");

    // The elements are saved without a name but each with its own type, since a child without one
    // would be dropped on the next load.
    EXPECT_EQ(save("Blends", kPropertyType_eBlendSpaceIDList, *list),
              "<Property name=\"Blends\" type=\"eBlendSpaceIDList\">"
              "<Property name=\"\" type=\"eBlendSpaceID\" val=\"WalkPosition\" />"
              "<Property name=\"\" type=\"eBlendSpaceID\" val=\"SitHeadlookSpace\" />"
              "<Property name=\"\" type=\"eBlendSpaceID\" val=\"PivotDirection\" />"
              "</Property>");
}

TEST_F(QXRegistrarXMLTest, ListsOfFloatListsKeepEveryList)
{
    // The second child holds no numbers and must still come back as an empty list. Dropping it
    // would shift the positions of any lists after it.
    std::unique_ptr<ZKPropertyValue> const lists =
        load(property("Curves", "ListOfFloatLists",
                      "<Property name=\"\" type=\"FloatList\" val=\"1 2.5\"/>"
                      "<Property name=\"\" type=\"FloatList\" val=\"\"/>"));
    ZKPropertyListOfFloatLists const expected{{1.0f, 2.5f}, {}};
    EXPECT_EQ(held<ZKPropertyListOfFloatLists>(lists), expected);
    // Loading the saved text again checks both directions without fixing how the floats are
    // written.
    std::unique_ptr<ZKPropertyValue> const reloaded =
        load(save("Curves", kPropertyType_ListOfFloatLists, *lists));
    EXPECT_EQ(held<ZKPropertyListOfFloatLists>(reloaded), expected);
}

TEST_F(QXRegistrarXMLTest, ThrowResponsesLoadTheirKindAndSaveOnlyIt)
{
    // The nested key gets its type before any description that uses it is loaded.
    declare("ThrowResponseType", kPropertyType_eThrowResponseType);
    std::unique_ptr<ZKPropertyValue> const response = load(property(
        "Throw", "ThrowResponse",
        "<Property name=\"ThrowResponseType\" type=\"eThrowResponseType\" val=\"ReleaseAttachments\"/>"));
    ZKURefCountedPtr<IQXThrowResponse> const& releaser = held<ZKURefCountedPtr<IQXThrowResponse>>(response);
    ASSERT_NE(releaser, nullptr);
    EXPECT_EQ(releaser->getType(), kThrowResponseTypeReleaseAttachments);
    // The saved description holds the kind alone, which is enough for the loader to build the same
    // response again.
    EXPECT_EQ(save("Throw", kPropertyType_ThrowResponse, *response),
              "<Property name=\"Throw\" type=\"ThrowResponse\">"
              "<Property name=\"ThrowResponseType\" type=\"eThrowResponseType\" val=\"ReleaseAttachments\" />"
              "</Property>");
    EXPECT_TRUE(mErrors.reports.empty());
    // Without a kind there is no class to choose, so the load gives null. The reports were empty
    // just before, so the single one counted next comes from this load.
    EXPECT_EQ(load(property("Throw", "ThrowResponse", "")), nullptr);
    EXPECT_EQ(mErrors.reports.size(), 1u) << "a description without its kind";
}

TEST_F(QXRegistrarXMLTest, ObjectDispensersKeepTheirConfigurationAndOneWithoutDescriptionsIsReported)
{
    declare("MaxDrops", kPropertyType_UnsignedInt);
    declare("Descriptions", kPropertyType_propertyvector);
    // Written exactly as the saver writes it, down to the space before the closing slash, because
    // the same string is reused in the expected output below.
    std::string const maxDrops = "<Property name=\"MaxDrops\" type=\"UnsignedInt\" val=\"2\" />";
    std::string const descriptions = "<Property name=\"Descriptions\" type=\"propertyvector\">"
                                     "<Property name=\"\" type=\"propertymap\" />"
                                     "</Property>";
    std::unique_ptr<ZKPropertyValue> const box = load(property("Box", "ObjectDispenser", maxDrops + descriptions));
    ZKURefCountedPtr<IZKPropertyMapOperator> const& dispenser = held<ZKURefCountedPtr<IZKPropertyMapOperator>>(box);
    ASSERT_NE(dispenser, nullptr);
    EXPECT_EQ(dispenser->getOperatorType(), kPropertyType_ObjectDispenser);
    EXPECT_TRUE(mErrors.reports.empty());
    // Descriptions comes out before MaxDrops although it was read after it, so the saved order is
    // not the order of the input.
    EXPECT_EQ(save("Box", kPropertyType_ObjectDispenser, *box),
              "<Property name=\"Box\" type=\"ObjectDispenser\">"
              "<Property name=\"Descriptions\" type=\"propertyvector\">"
              "<Property name=\"\" type=\"propertymap\" />"
              "</Property>" + maxDrops + "</Property>");

    // A missing Descriptions is reported but is not fatal: the dispenser is still built, unlike a
    // throw response without its kind.
    std::unique_ptr<ZKPropertyValue> const bare = load(property("Box", "ObjectDispenser", maxDrops));
    EXPECT_NE(held<ZKURefCountedPtr<IZKPropertyMapOperator>>(bare), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_EQ(mErrors.reports[0], "An object dispenser without \"Descriptions\" hands out nothing.");
}

TEST_F(QXRegistrarXMLTest, InputModesLoadAndSaveByTheirNames)
{
    std::unique_ptr<ZKPropertyValue> const mode =
        load("<Property name=\"InputMode\" type=\"InputMode\" val=\"ZKIM_PHOTO\"/>");
    // The mode is held as a plain int and not as an enumeration, so the property type named in the
    // save call is what turns 26 back into "ZKIM_PHOTO".
    EXPECT_EQ(held<int>(mode), 26);
    EXPECT_EQ(save("InputMode", kPropertyType_InputMode, *mode),
              "<Property name=\"InputMode\" type=\"InputMode\" val=\"ZKIM_PHOTO\" />");
    // The prefix is part of the name. "Photo" alone matches nothing and gives 0.
    EXPECT_EQ(held<int>(load("<Property name=\"InputMode\" type=\"InputMode\" val=\"Photo\"/>")), 0);
}

TEST_F(QXRegistrarXMLTest, BodyPartTablesKeepTheLastRowOfARangeAndSaveEveryRowInRangeOrder)
{
    // Fills the key types in one call, where the tests above declare the keys they need one by
    // one.
    JVRRegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
    auto const row = [](char const* min, char const* max, char const* part, char const* region)
    {
        std::string text = "<Property name=\"\" type=\"propertymap\">";
        // A null minimum leaves the whole MinIndex entry out, which makes the faulty row used
        // below.
        if (min != nullptr)
        {
            text += std::string("<Property name=\"MinIndex\" type=\"int\" val=\"") + min + "\"/>";
        }
        return text + "<Property name=\"MaxIndex\" type=\"int\" val=\"" + max +
               "\"/><Property name=\"BodyPart\" type=\"stringtoken\" val=\"" + part +
               "\"/><Property name=\"BodyRegion\" type=\"eBodyRegion\" val=\"" + region + "\"/></Property>";
    };
    // Four rows go in. The second row for 4 to 6 replaces the first, so Head gives way to Snout,
    // and the Paw row has no minimum and is left out. Two ranges remain, 1 to 2 and 4 to 6.
    std::unique_ptr<ZKPropertyValue> const value = load(property(
        "BodyPartTranslationTable", "JVRBodyPartTranslationTableSmPtr",
        row("4", "6", "Head", "BodyRegion_Head") + row("1", "2", "Tail", "BodyRegion_Tail") +
            row("4", "6", "Snout", "BodyRegion_Head") + row(nullptr, "9", "Paw", "BodyRegion_Body")));
    ZKURefCountedPtr<JVRBodyPartTranslationTable> const& table =
        held<ZKURefCountedPtr<JVRBodyPartTranslationTable>>(value);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getTranslations().size(), 2u);
    // Index 5 lies inside 4 to 6 and gives the later row's name. Index 1, checked next, is the
    // lower end of its range and belongs to it.
    EXPECT_EQ(table->getNameFromIndex(5), ZKStringToken("Snout"));
    EXPECT_EQ(table->getBodyRegionFromIndex(1), ZKBodyRegionEnum::kBodyRegion_Tail);
    EXPECT_EQ(mErrors.reports.size(), 1u) << "the row without its minimum";

    // The rows are saved by range, so Tail (1 to 2) comes before Snout (4 to 6) although it was
    // read between the two rows for 4 to 6.
    EXPECT_EQ(save("BodyPartTranslationTable", kPropertyType_JVRBodyPartTranslationTableSmPtr, *value),
              "<Property name=\"BodyPartTranslationTable\" type=\"JVRBodyPartTranslationTableSmPtr\">"
              "<Property name=\"\" type=\"propertymap\">"
              "<Property name=\"BodyPart\" type=\"stringtoken\" val=\"Tail\" />"
              "<Property name=\"BodyRegion\" type=\"eBodyRegion\" val=\"BodyRegion_Tail\" />"
              "<Property name=\"MaxIndex\" type=\"int\" val=\"2\" />"
              "<Property name=\"MinIndex\" type=\"int\" val=\"1\" />"
              "</Property>"
              "<Property name=\"\" type=\"propertymap\">"
              "<Property name=\"BodyPart\" type=\"stringtoken\" val=\"Snout\" />"
              "<Property name=\"BodyRegion\" type=\"eBodyRegion\" val=\"BodyRegion_Head\" />"
              "<Property name=\"MaxIndex\" type=\"int\" val=\"6\" />"
              "<Property name=\"MinIndex\" type=\"int\" val=\"4\" />"
              "</Property>"
              "</Property>");
    // A table without rows is an empty object and not null, so its translations can be asked for
    // directly.
    std::unique_ptr<ZKPropertyValue> const empty =
        load(property("BodyPartTranslationTable", "JVRBodyPartTranslationTableSmPtr", ""));
    EXPECT_TRUE(held<ZKURefCountedPtr<JVRBodyPartTranslationTable>>(empty)->getTranslations().empty());
}

TEST_F(QXRegistrarXMLTest, TextureStreamsSavedIntoXMLReadBackOnceTheDeviceExists)
{
    // The handle starts out empty, which stands for the time before a render device exists.
    ZKPointerHandle<IZKRTextureFactory> device;
    // The XML table has a saver but no loader for texture streams, as the first test shows, so
    // reading one back relies on the binary loaders registered here.
    QXLoaderRegistrarBinary const rawLoaders(mBinaryLoaders, device, mSwizzler, mErrors);
    ZKPropertyKey const pixels = declare("Pixels", kPropertyType_eTextureStream);
    ZKURefCountedPtr<IZKPropertyMap> const map(mMapFactory.createPropertyMap(kAllocBucketGeneral));
    // The property is declared as a texture stream, yet the value set is an ordinary texture
    // pointer. Its size of 2 by 3 is what the end of the test looks for.
    map->setProperty(pixels, ZKURefCountedPtr<IZKRTexture>(new FakeTexture(ZKUResourceName(u"t"), 2, 3)),
                     kAllocBucketGeneral);
    std::string const text = saveText(map);

    // The load as a whole succeeds with an empty map; only the texture property is missing from
    // it.
    EXPECT_EQ(loadText(text)->size(), 0u);
    // The loader says why; the loader manager then reports the property it left out.
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_EQ(mErrors.reports[0],
              "A texture stream was read before the render device exists; it is left out.");
    FakeTextureFactory textures;
    // The device is set after the registrar was built, so the loader must look into the handle at
    // each load. A pointer copied at registration would still be null now.
    device.set(&textures);
    // The same text as before is loaded, so the device is the only thing that has changed between
    // the failure and the success.
    ZKURefCountedPtr<IZKPropertyMap> const loaded = loadText(text);
    ASSERT_TRUE(loaded);
    ZKURefCountedPtr<IZKRTexture> const& texture =
        loaded->getPropertyConst<ZKURefCountedPtr<IZKRTexture>>(pixels);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getRalInfo().width, 2u);
    EXPECT_EQ(texture->getRalInfo().height, 3u);
}
} // namespace
