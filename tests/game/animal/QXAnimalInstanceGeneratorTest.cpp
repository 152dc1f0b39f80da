// New animals from their family's data, and appearance data layered under existing instances.
#include "game/animal/QXAnimalInstanceGenerator.h"

#include "game/animal/AnimalTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Checks how an animal's instance data is built, for a new animal and for one that already has
// data. The fixture registers one family and initialises the game data with it, so tests can set a
// known family against an unknown one. The generator is a member and so exists before the
// constructor body adds that family; it takes mMaps in its initialiser, so mMaps must stay
// declared above it.
class QXAnimalInstanceGeneratorTest : public AnimalDataTest
{
protected:
    QXAnimalInstanceGeneratorTest()
    {
        addFamily("Panda");
        initialize({"Panda"});
    }
    ZKPropertyMapFactory mMaps;
    QXAnimalInstanceGenerator mGenerator{mMaps, mKeyTypes, mGameData};
};
} // namespace

TEST_F(QXAnimalInstanceGeneratorTest, ANewAnimalIsItsFamilysInstanceDataOverItsAppearance)
{
    ZKURefCountedPtr<IZKPropertyMap> const animal = mGenerator.createInstanceDataForNewAnimal(ZKStringToken("Panda"));
    ASSERT_TRUE(animal);
    EXPECT_EQ(animal->getFloat(kEntityScaleToken), 1.5f);
    EXPECT_TRUE(animal->getPropertyPointerConst<ZKUResourceName>(kModelNameToken) != nullptr);
    EXPECT_EQ(animal->getStringToken(kAnimalFamilyToken), ZKStringToken("Panda"));
    EXPECT_TRUE(animal->getBool(kDoNotDupeEntityInstanceToken));
    // The copy is the animal's own: the family's cached map is untouched.
    animal->setProperty(kEntityScaleToken, 3.0f, kAllocBucketGeneral);
    // Writing 3.0 into the new animal must leave 1.5 here.
    EXPECT_EQ(mGameData.getInstanceDataForAnimalByFamilyName(ZKStringToken("Panda"))->getFloat(kEntityScaleToken), 1.5f);

    // An unregistered family still yields a map rather than null, holding a single property.
    ZKURefCountedPtr<IZKPropertyMap> const stray = mGenerator.createInstanceDataForNewAnimal(ZKStringToken("Dodo"));
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->size(), 1u);
}

TEST_F(QXAnimalInstanceGeneratorTest, AppearanceIsLayeredUnderAnIncompleteInstanceOnly)
{
    ZKURefCountedPtr<IZKPropertyMap> const complete = with(newMap(), kDoNotDupeEntityInstanceToken, true);
    // The flag alone marks an instance as complete: the same map comes back, still with one
    // property.
    EXPECT_EQ(mGenerator.addAppearanceData(ZKStringToken("Panda"), *complete), complete);
    EXPECT_EQ(complete->size(), 1u);

    ZKURefCountedPtr<IZKPropertyMap> const saved = with(newMap(), kGUIDToken, 7u);
    ZKURefCountedPtr<IZKPropertyMap> const layered = mGenerator.addAppearanceData(ZKStringToken("Panda"), *saved);
    ASSERT_TRUE(layered);
    // The result is a different map, yet the saved one also changes: it gains the two flags and
    // the scale. Its GUID reads as 7 through the result.
    EXPECT_NE(layered, saved);
    EXPECT_TRUE(saved->getBool(kDoNotDupeEntityInstanceToken));
    EXPECT_TRUE(saved->getBool(kDoBakeMorphedVerticesToken));
    EXPECT_EQ(saved->getFloat(kEntityScaleToken), 1.5f);
    // The model comes from the shared appearance map, not from a copy.
    EXPECT_EQ(saved->getPropertyPointerConst<ZKUResourceName>(kModelNameToken), nullptr);
    EXPECT_NE(layered->getPropertyPointerConst<ZKUResourceName>(kModelNameToken), nullptr);
    EXPECT_EQ(layered->getUnsignedInt(kGUIDToken), 7u);
}
