// The gallery's three lists: which animals each keeps and in what order.
#include "game/animal/QXAnimalGalleryFilterFactory.h"

#include "core/string/ZKULocale.h"
#include "game/animal/QXAnimalComparerMineBirthDate.h"
#include "game/gui/AnimalSlotsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Runs a mixed set of animals through the real factory and compares GUIDs, since a lower GUID
// stands for an earlier birth.
class QXAnimalGalleryFilterFactoryTest : public AnimalSlotsTest
{
protected:
    QXAnimalGalleryFilterFactoryTest()
    {
        mUnlocks.addUnlockableData(list({entry("LockedCoat", "Hearts")}));
        // Own animals 9 and 5 (5 born first), star animals 3 and 12, an own one whose unlockable is
        // still locked, and one with no flags at all.
        for (Animal const& animal :
             {Animal{9}, Animal{3, "StrongHoofed", true}, Animal{5}, Animal{12, "StrongHoofed", true},
              Animal{7, "StrongHoofed", false, {}, "LockedCoat"}, Animal{2, nullptr}})
        {
            mAnimals.push_back(makeAnimal(animal));
        }
    }
    // Filtering and sorting happen in place on a list of plain pointers, so mAnimals has to keep
    // the maps alive meanwhile. The producer is dereferenced unchecked, so pass only types that
    // have one.
    std::vector<unsigned int> produce(eAnimalGalleryFilterTypes type)
    {
        IZKProducer<IZKPropertyMap>::Items items;
        for (auto const& animal : mAnimals)
        {
            items.push_back(animal.get());
        }
        mFactory.getGalleryFilterOperator(type)->produce(items);
        std::vector<unsigned int> out;
        for (IZKPropertyMap const* animal : items)
        {
            out.push_back(animal->getUnsignedInt(kGUIDToken, 0u));
        }
        return out;
    }

    std::vector<ZKURefCountedPtr<IZKPropertyMap>> mAnimals;
    ZKULocale mLocale{"en"};
    // Declared after mLocale because members are initialized in declaration order and the factory
    // is built from it.
    QXAnimalGalleryFilterFactory mFactory{mLocale, mUnlocks};
};
} // namespace

TEST_F(QXAnimalGalleryFilterFactoryTest, EachTypeKeepsItsAnimalsOldestFirst)
{
    struct Case
    {
        eAnimalGalleryFilterTypes type;
        std::vector<unsigned int> guids;
    };
    // Animal 7 is missing from the unlocked list because "LockedCoat" is still locked, yet it
    // appears among the own animals. Star animal 3 follows own animal 9: the ownership group is
    // compared before the GUID. Animal 2, without flags, counts as an own one.
    for (Case const& c : {Case{kFilterUnlocked, {2, 5, 9, 3, 12}}, Case{kFilterStar, {3, 12}},
                          Case{kFilterMine, {2, 5, 7, 9}}})
    {
        EXPECT_EQ(produce(c.type), c.guids) << "type " << c.type;
    }
}

TEST_F(QXAnimalGalleryFilterFactoryTest, StarListOfOwnAnimalsOnlyIsEmptyAndUnknownTypesHaveNoProducer)
{
    // Leaves animals 9, 5, 7 and 2, so the star producer has input but nothing to keep.
    std::erase_if(mAnimals, [](auto const& animal) { return animal->getBool(kIsStarAnimalToken, false); });
    EXPECT_TRUE(produce(kFilterStar).empty());
    // Asked of the factory directly, because produce() would dereference the null result. 3 and -1
    // lie just outside the three types used above.
    EXPECT_EQ(mFactory.getGalleryFilterOperator(static_cast<eAnimalGalleryFilterTypes>(3)), nullptr);
    EXPECT_EQ(mFactory.getGalleryFilterOperator(static_cast<eAnimalGalleryFilterTypes>(-1)), nullptr);
}

TEST_F(QXAnimalGalleryFilterFactoryTest, OwnBeforeStarAndEqualGUIDsNeitherBeforeTheOther)
{
    QXAnimalComparerMineBirthDate const order;
    auto const ownLate = makeAnimal({40});
    auto const starEarly = makeAnimal({1, "StrongHoofed", true});
    auto const twin = makeAnimal({40, "Other"});
    // GUID 40 comes before GUID 1 here, so being an own animal outweighs being older.
    EXPECT_TRUE(order.compare(*ownLate, *starEarly));
    EXPECT_FALSE(order.compare(*starEarly, *ownLate));
    // The twins differ in another field but share GUID 40. Both directions must be false, as a
    // strict weak ordering demands of a sort predicate.
    EXPECT_FALSE(order.compare(*ownLate, *twin));
    EXPECT_FALSE(order.compare(*twin, *ownLate));
}
