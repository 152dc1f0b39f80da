#include "resource/ZKATokenConstants.h"
#include "MapServingResourceManager.h"
#include "core/file/ZKAInMemoryByteStream.h"
#include "property/PropertyMapTestSupport.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKRegisterPropertyTypes.h"
#include "resource/ZKATokenConstantsInitializer.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace
{
using ZKATokenConstantsTest = PropertyMapTest;

TEST_F(ZKATokenConstantsTest, LooksUpTheFileWithDefaultsForWhatItLacks)
{
    ZKPropertyKey const tokensForPhoto(ZKStringToken("TokensForPhoto"));
    ZKATokenConstants constants;
    EXPECT_EQ(constants.getHeartDelta(), 10) << "before loading";
    EXPECT_EQ(constants.getTokensAwardedOnHeartDelta(), 1);
    EXPECT_EQ(constants.getTokenValue(tokensForPhoto), 0);

    MapServingResourceManager manager;
    ZKATokenConstantsInitializer{constants, manager};
    EXPECT_EQ(constants.getHeartDelta(), 10) << "without the file";
    EXPECT_EQ(constants.getTokensAwardedOnHeartDelta(), 1);

    ZKURefCountedPtr<IZKPropertyMap> const file = newMap();
    file->setProperty(kHeartDeltaForTokenAwardToken, 25, kAllocBucketGeneral);
    file->setProperty(tokensForPhoto, 3, kAllocBucketGeneral);
    manager.maps[u"Economy/TokenConstants.pmp"] = file;
    ZKATokenConstantsInitializer{constants, manager};
    EXPECT_EQ(constants.getHeartDelta(), 25);
    EXPECT_EQ(constants.getTokensAwardedOnHeartDelta(), 1) << "not in the file";
    EXPECT_EQ(constants.getTokenValue(tokensForPhoto), 3);
    EXPECT_EQ(constants.getTokenValue(ZKPropertyKey(ZKStringToken("TokensForNothing"))), 0);
}

// The baked sample disc's file, read by the engine's binary loader with the keys' declared types:
// it holds its numbers as UnsignedInt, and the constants read them.
TEST_F(ZKATokenConstantsTest, ReadTheSampleDiscFilesValues)
{
    std::ifstream in(std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/Economy/00_Retail/TokenConstants.pmp",
                     std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    ZKPropertyKeyToTypeMap keyTypes;
    ZKRegisterPropertyTypes::registerPropertyTypes(keyTypes);
    // The sample tasks' constants, the star animal's and card's prices and the families' costs, which the
    // disc's keys file declares.
    for (char const* key :
         {"SampleProgressThreshold", "SampleProgressStep", "SampleTaskTokens", "SampleKioskCost",
          "StrongHoofedStarAnimalCost", "StrongHoofedMountainCardCost", "StrongHoofedUnlockCost",
          "BearUnlockCost", "BigCatUnlockCost", "CrocodileUnlockCost", "ElephantUnlockCost",
          "GazelleUnlockCost", "GiraffeUnlockCost", "KoalaUnlockCost", "MonkeyUnlockCost", "PandaUnlockCost",
          "PenguinUnlockCost"})
    {
        keyTypes.emplace(ZKPropertyKey(ZKStringToken(key)), kPropertyType_UnsignedInt);
    }
    RecordingErrorHandler errors;
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> serializableTypes{
        ZKSerializableType::Invalid};
    ZKSerializableTypeRegistrar().registerSerializableTypes(serializableTypes);
    ZKPropertyTypeToDeserializationObjectMapper deserializers{serializableTypes};
    ZKPropertyDeserializer const propertyDeserializer{keyTypes, deserializers, errors};
    ZKPropertyValueDeserializerRegistrar(propertyDeserializer).registerDeserializers(deserializers);
    ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ZKURefCountedPtr<IZKPropertyMap> const map(
        ZKPropertyMapLoaderBinary(keyTypes, deserializers, errors)
            .loadMap(file, ZKUResourceName(u"tokens"), kAllocBucketGeneral));
    ASSERT_TRUE(map);
    EXPECT_TRUE(errors.reports.empty());
    unsigned int const* const heartDelta =
        map->getCheckedPointer<unsigned int>(kHeartDeltaForTokenAwardToken);
    unsigned int const* const tokens = map->getCheckedPointer<unsigned int>(kTokensAwardedOnHeartDeltaToken);
    ASSERT_NE(heartDelta, nullptr);
    ASSERT_NE(tokens, nullptr);
    // The file's numbers are not the defaults, so reading them shows.
    ASSERT_NE(*heartDelta, static_cast<unsigned int>(ZKATokenConstants::kDefaultHeartDelta));
    ASSERT_NE(*tokens, static_cast<unsigned int>(ZKATokenConstants::kDefaultTokensAwardedOnHeartDelta));

    MapServingResourceManager manager;
    manager.maps[u"Economy/TokenConstants.pmp"] = map;
    ZKATokenConstants constants;
    ZKATokenConstantsInitializer{constants, manager};
    EXPECT_EQ(constants.getHeartDelta(), static_cast<int>(*heartDelta));
    EXPECT_EQ(constants.getTokensAwardedOnHeartDelta(), static_cast<int>(*tokens));
    EXPECT_EQ(constants.getTokenValue(kTokensAwardedOnHeartDeltaToken), static_cast<int>(*tokens));
}
} // namespace
