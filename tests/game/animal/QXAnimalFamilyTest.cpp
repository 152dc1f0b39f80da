// Family state: the plain record's saved form and resets, and the wrapper's calls to the economy.
#include "game/animal/QXAnimalFamily.h"
#include "game/animal/QXBasicAnimalFamily.h"
#include "game/animal/QXNewAnimals.h"

#include "game/animal/AnimalTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Starts each test with a single known family, so counts and recorded calls can be compared
// exactly.
class QXAnimalFamilyTest : public AnimalDataTest
{
protected:
    QXAnimalFamilyTest()
    {
        addFamily("Panda");
        // Comes after addFamily because the manifests are read during initialization.
        initialize({"Panda"});
    }
};
} // namespace

TEST_F(QXAnimalFamilyTest, TheSavedFormHoldsOnlyWhatDiffersFromTheDefaultsAndReadsBack)
{
    struct Case
    {
        bool unlocked;
        int newAnimals;
        // The name accounts for one key, and the unlocked flag and the count add one each when
        // they are not at their defaults.
        unsigned long savedKeys;
    };
    // For example, unlocked with no new animals saves name and flag, 2 keys; locked with three
    // saves name and count, also 2; unlocked with one saves all 3.
    for (Case const& c : {Case{false, 0, 1}, Case{true, 0, 2}, Case{false, 3, 2}, Case{true, 1, 3}})
    {
        QXBasicAnimalFamily saved(ZKStringToken("Panda"));
        if (c.unlocked)
        {
            saved.unlock();
        }
        for (int i = 0; i < c.newAnimals; ++i)
        {
            saved.addNewAnimal();
        }
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        saved.saveToPropertyMap(*map);
        EXPECT_EQ(map->size(), c.savedKeys);

        // A record without a name takes it from the map, unlike the named record in the next test.
        QXBasicAnimalFamily loaded;
        // Version 8 is the lowest whose contents are used; 7 resets the record instead, as the
        // next test shows.
        loaded.loadFromPropertyMap(*map, 8);
        EXPECT_EQ(loaded.getFamilyName(), ZKStringToken("Panda"));
        EXPECT_EQ(loaded.isUnlocked(), c.unlocked);
        EXPECT_EQ(loaded.getNewAnimalCount(), c.newAnimals);
    }
}

TEST_F(QXAnimalFamilyTest, OldSavesResetAndCopiesNeverRenameANamedRecord)
{
    QXBasicAnimalFamily record(ZKStringToken("Panda"));
    record.unlock();
    record.addNewAnimal();
    ZKURefCountedPtr<IZKPropertyMap> const other = with(newMap(), kAnimalFamilyToken, ZKStringToken("Koala"));
    with(other, kUnlockedToken, true);
    // The record starts unlocked with one new animal and the map also says unlocked, so locked and
    // 0 afterwards can come only from a reset, not from skipping the load or from reading the map.
    record.loadFromPropertyMap(*other, 7);
    EXPECT_EQ(record.getFamilyName(), ZKStringToken("Panda"));
    EXPECT_FALSE(record.isUnlocked());
    EXPECT_EQ(record.getNewAnimalCount(), 0);

    QXBasicAnimalFamily koala(ZKStringToken("Koala"));
    koala.unlock();
    // The state is taken over but the name stays, so a family's record cannot end up saved under
    // another family's name.
    record.copy(koala);
    EXPECT_EQ(record.getFamilyName(), ZKStringToken("Panda"));
    EXPECT_TRUE(record.isUnlocked());
    // Copying the null family serves as a reset: the state returns to its defaults and the name
    // survives.
    record.copy(QXBasicAnimalFamily::kNullAnimalFamily);
    EXPECT_EQ(record.getFamilyName(), ZKStringToken("Panda"));
    EXPECT_FALSE(record.isUnlocked());

    // A damaged count below zero reads as none.
    ZKURefCountedPtr<IZKPropertyMap> const damaged = with(other, kNewChildrenCountToken, -4);
    // Loaded as version 8 so that the count is really read; version 7 would give 0 without looking
    // at it.
    record.loadFromPropertyMap(*damaged, 8);
    EXPECT_EQ(record.getNewAnimalCount(), 0);
}

TEST_F(QXAnimalFamilyTest, TheNewMarkerLightsWithTheFirstNewAnimalAndGoesOutWithTheLastOnce)
{
    IQXAnimalFamily& panda = family("Panda");
    panda.addNewAnimal();
    panda.addNewAnimal();
    panda.removeNewAnimal();
    panda.removeNewAnimal();
    // A removal with none left keeps the count at 0 and tells nobody again.
    panda.removeNewAnimal();
    panda.addNewAnimal();
    // The count runs 1, 2, 1, 0, 0, 1. Only the steps 0 to 1, 1 to 0 and again 0 to 1 reach the
    // economy, which makes three calls out of six.
    EXPECT_EQ(mNewItems.calls, (std::vector<std::string>{"enable PandaNew", "disable PandaNew", "enable PandaNew"}));
    EXPECT_EQ(panda.getNewAnimalCount(), 1);
}

TEST_F(QXAnimalFamilyTest, EveryUnlockFillsTheFamilysRequirement)
{
    // The exhibit item waits for "PandaUnlocked", the requirement that unlocking the family has to
    // fill.
    mUnlocks.addUnlockable(new ZKAUnlockable(animalTestID("PandaExhibitItem"), animalTestID("PandaUnlocked"),
                                             ZKStringToken(), 0));
    IQXAnimalFamily& panda = family("Panda");
    panda.unlock();
    EXPECT_TRUE(panda.isUnlocked());
    EXPECT_TRUE(mUnlocks.isUnlocked(animalTestID("PandaExhibitItem")));

    // This clears the unlock state while the family record keeps its own flag. An unlock() that
    // returned early for an already unlocked family would leave the item locked in the last check.
    mUnlocks.reset();
    panda.unlock();
    EXPECT_TRUE(mUnlocks.isUnlocked(animalTestID("PandaExhibitItem")));
}

TEST_F(QXAnimalFamilyTest, AFamilyWithoutDataTellsTheEconomyTheInvalidID)
{
    QXAnimalFamily stray(new QXBasicAnimalFamily(ZKStringToken("Dodo")), mUnlocks, mNewItems, mGameData);
    EXPECT_FALSE(stray.findIDFromFamilyData(kNewAnimalsIDToken).isValid());
    stray.addNewAnimal();
    // The call is still made, with an ID whose text is empty, so an economy receiver has to cope
    // with an invalid ID.
    EXPECT_EQ(mNewItems.calls, std::vector<std::string>{"enable "});
}

TEST_F(QXAnimalFamilyTest, MarkingAnAnimalNewCountsItOnceInItsFamily)
{
    QXNewAnimals newAnimals(mGameData);
    ZKURefCountedPtr<IZKPropertyMap> const cub = with(newMap(), kAnimalFamilyToken, ZKStringToken("Panda"));
    ZKURefCountedPtr<IZKPropertyMap> const stray = newMap();
    newAnimals.addNew(*cub);
    // The mark is kept on the animal's own map, so the second call finds it already new and the
    // family's count stays at 1.
    newAnimals.addNew(*cub);
    newAnimals.addNew(*stray);
    EXPECT_TRUE(QXNewAnimals::isNew(*cub));
    EXPECT_TRUE(QXNewAnimals::isNew(*stray));
    EXPECT_EQ(family("Panda").getNewAnimalCount(), 1);
    // The stray names no family. It is marked new all the same, but no family record is created on
    // its behalf.
    EXPECT_EQ(mGameData.getFamilyList().size(), 1u);
}
