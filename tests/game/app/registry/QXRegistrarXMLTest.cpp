// The game's XML registrars: the engine's basic types first, then the game's, in the same registries.
#include "property/xml/CompositeXMLTestSupport.h"

#include "game/app/registry/QXLoaderRegistrarXML.h"
#include "game/app/registry/QXSaverRegistrarXML.h"
#include "property/keys/ZKBooleanEnum.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKInteractionMessageType.h"
#include "resource/ZKNullByteSwizzler.h"

#include <optional>
#include <set>

namespace
{
class QXRegistrarXMLTest : public CompositeXMLTest
{
protected:
    QXRegistrarXMLTest()
    {
        // Start from empty registries, so that only the registrars' objects are counted.
        for (ZKPropertyType type : allTypes())
        {
            mLoaders.registerLoader(type, nullptr);
            mSaver.addPropertySaver(type, nullptr);
        }
        mGameLoaders.emplace(mLoaders, mResources, mBus, mMessages, mMapFactory, mSettings, mPredicates,
                             mRandom, mGuids);
        mGameSavers.emplace(mSaver, mMessageTypes, mSwizzler);
    }
    static std::vector<ZKPropertyType> allTypes()
    {
        ZKUPropertyEnumDesc const& desc = ZKUPropertyTraits<ZKPropertyType>::getEnumDesc();
        std::vector<ZKPropertyType> types;
        for (unsigned int i = 0; i < desc.getNumEnumValues(); ++i)
        {
            types.push_back(static_cast<ZKPropertyType>(desc.getEnumValue(i).value));
        }
        return types;
    }

    ZKNullByteSwizzler mSwizzler;
    std::optional<QXLoaderRegistrarXML> mGameLoaders;
    std::optional<QXSaverRegistrarXML> mGameSavers;
};

TEST_F(QXRegistrarXMLTest, LoaderAndSaverTablesDifferOnlyWhereTheyShould)
{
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
            EXPECT_EQ(hasLoader, hasSaver) << type;
        }
    }
    EXPECT_EQ(loaders, 37 + 45);
    EXPECT_EQ(savers, 36 + 41);
    for (ZKPropertyType type : {kPropertyType_EntityOperator, kPropertyType_EntityPointer,
                                kPropertyType_NavRep, kPropertyType_NotSerialized, kPropertyType_Unknown})
    {
        EXPECT_EQ(mLoaders.findLoader(type), nullptr) << type;
        EXPECT_EQ(mSaver.getSaver(type), nullptr) << type;
    }
}

TEST_F(QXRegistrarXMLTest, EnumerationsLoadAndSaveByTheirOwnNames)
{
    auto const source = [this](std::string const& name)
    {
        return static_cast<int>(
            held<ZKDataSourceType>(load("<Property name=\"S\" type=\"eDataSource\" " + name + "/>")));
    };
    EXPECT_EQ(source("val=\"Family\""), 1);
    EXPECT_TRUE(mErrors.reports.empty());
    EXPECT_EQ(source("val=\"family\""), 12);
    EXPECT_EQ(source(""), 12);
    // A name that is not the enumeration's is reported as well as given the last entry.
    EXPECT_EQ(mErrors.reports.size(), 2u);
    auto const interaction = load("<Property name=\"I\" type=\"eInteractionMessageType\" val=\"Nothing\"/>");
    EXPECT_EQ(static_cast<int>(held<ZKInteractionMessageType::eInteractionMessageType>(interaction)), 1);
    std::unique_ptr<ZKPropertyValue> const noChange(ZKPropertyValueFactory::private_create_calledFromMacro(
        kAllocBucketGeneral, static_cast<ZKBooleanEnum::eBooleanEnum>(-1)));
    EXPECT_EQ(save("B", kPropertyType_eBooleanEnum, *noChange),
              "<Property name=\"B\" type=\"eBooleanEnum\" val=\"NoChange\" />");
}
} // namespace
