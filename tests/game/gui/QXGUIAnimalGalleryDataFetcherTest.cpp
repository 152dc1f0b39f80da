// The gallery's animals: gathered from the player's places, narrowed by exhibit or family, merged
// and run through a gallery filter.
#include "game/gui/screens/QXGUIAnimalGalleryDataFetcher.h"

#include "ai/JVRPropKeys.h"
#include "core/string/ZKULocale.h"
#include "game/animal/QXAnimalGalleryFilterFactory.h"
#include "game/gui/AnimalSlotsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Spreads animals over four places and asks the fetcher for them in its two stages: first a list
// of pairs of animals and place, narrowed by exhibit or family, then one merged list run through a
// filter. describe and guids turn the two results into values that can be compared.
class QXGUIAnimalGalleryDataFetcherTest : public AnimalSlotsTest
{
protected:
    QXGUIAnimalGalleryDataFetcherTest()
    {
        mInstances.addNewSettingInstance(QXInstanceDataManager::getAchievementBrowserInstanceID(), ZKUnicodeString());
        // No resource of this name exists until the last test adds it; the tests before it hand
        // the fetcher an exhibit map of their own.
        mInstances.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibit.pmp"));
        // The gallery keeps 5, the star animal 2 and a wader 8; the exhibit 4, a thing without a
        // family (9) and an inactive animal (10); the pen and the achievement browser one each.
        add(gallery(), {{5}, {2, "StrongHoofed", true}, {8, "Waders"}});
        add(ZKStringToken("Exhibit"), {{4}, {9, nullptr}});
        ZKURefCountedPtr<IZKPropertyMap> const inactive = makeAnimal({10});
        // Has to be set to false outright: the other animals are made without this step and are
        // listed.
        inactive->setProperty(kAlwaysActiveToken, false, kAllocBucketGeneral);
        mInstances.addEntityInstance(ZKStringToken("Exhibit"), inactive);
        add(pen(), {{11}});
        add(QXInstanceDataManager::getAchievementBrowserInstanceID(), {{12}});
    }

    // "place: guid guid; place: ..." of a gallery list, places in name order: the places come in the
    // order their names were interned, which depends on what ran before in the process.
    static std::string describe(QXGUIAnimalGalleryDataFetcher::GalleryList const& lists)
    {
        std::vector<std::string> places;
        for (auto const& [animals, place] : lists)
        {
            std::string entry = std::string(place.getStr().c_str()) + ":";
            // Animals keep their order within a place, so "5 2 8" also checks that they come in
            // the order they were added.
            for (unsigned long index = 0; index < animals->size(); ++index)
            {
                entry += " " + std::to_string(ZKAPropertyMapList::elementMap(*animals->getTypeValuePair(index))
                                                  ->getUnsignedInt(kGUIDToken, 0u));
            }
            places.push_back(entry);
        }
        std::sort(places.begin(), places.end());
        std::string out;
        for (std::string const& entry : places)
        {
            out += (out.empty() ? "" : "; ") + entry;
        }
        return out;
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // choice of animals.
    static std::vector<unsigned int> guids(QXGUIAnimalGalleryDataFetcher::Animals const& animals)
    {
        std::vector<unsigned int> out;
        for (auto const& animal : animals)
        {
            out.push_back(animal->getUnsignedInt(kGUIDToken, 0u));
        }
        return out;
    }
    // Takes a pointer so that a test can tell two cases apart: null leaves the family property
    // out, while an empty list sets it to a list without entries.
    ZKURefCountedPtr<IZKPropertyMap> exhibit(std::initializer_list<char const*> const* families, bool nursery) const
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (families != nullptr)
        {
            ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
            for (char const* family : *families)
            {
                // Repeated names are added as they come, which lets a test pass the same family
                // twice.
                list->addProperty(kPropertyType_stringtoken, value(ZKStringToken(family)));
            }
            map->setProperty(kFamiliesForExhibitToken, list, kAllocBucketGeneral);
        }
        map->setProperty(kAdultsProhibitedFromExhibitToken, nursery, kAllocBucketGeneral);
        return map;
    }

    ZKULocale mLocale{"en"};
    QXAnimalGalleryFilterFactory mFilters{mLocale, mUnlocks};
    QXGUIAnimalGalleryDataFetcher mFetcher{mInstances, mFilters, mResources};
};
} // namespace

TEST_F(QXGUIAnimalGalleryDataFetcherTest, ListsTheAnimalsOfEveryPlaceButThePenAndTheAchievementBrowser)
{
    QXGUIAnimalGalleryDataFetcher::GalleryList lists;
    // An empty family and no exhibit set no limit, so what is missing from the result was left out
    // for its place or its own properties.
    mFetcher.getFilteredGalleryList(ZKStringToken::sEmptyString, nullptr, lists);
    EXPECT_EQ(describe(lists), "Exhibit: 4; Gallery_Repository: 5 2 8")
        << "no thing without a family, no inactive animal";
    // The output is not cleared: two pairs from the first call and two from this one make 4. A
    // caller that wants a fresh result has to pass an empty list.
    mFetcher.getFilteredGalleryList(ZKStringToken::sEmptyString, nullptr, lists);
    EXPECT_EQ(lists.size(), 4u) << "a second call appends every pair again";
}

TEST_F(QXGUIAnimalGalleryDataFetcherTest, TheExhibitsFamiliesOrTheFamilyNarrowTheList)
{
    // The cases hold pointers to these two lists, so they are named locals that live as long as
    // the loop.
    std::initializer_list<char const*> const none = {};
    // The family stands here twice to check that animal 8 is still listed once.
    std::initializer_list<char const*> const waders = {"Waders", "Waders"};
    struct Case
    {
        char const* family;
        std::initializer_list<char const*> const* families;
        bool withExhibit;
        char const* expected;
    };
    // The family counts only when no exhibit is given. With one, its own list decides:
    // StrongHoofed with a Waders exhibit gives just 8, and a missing or empty list admits each
    // family. A place left without a match gets no pair, so "Nobody" gives an empty text.
    for (Case const& c : {Case{"Waders", nullptr, false, "Gallery_Repository: 8"},
                          Case{"Waders", nullptr, true, "Exhibit: 4; Gallery_Repository: 5 2 8"},
                          Case{"", &none, true, "Exhibit: 4; Gallery_Repository: 5 2 8"},
                          Case{"StrongHoofed", &waders, true, "Gallery_Repository: 8"},
                          Case{"Nobody", nullptr, false, ""}})
    {
        // Made anew for each case, because the fetcher appends to what it is given.
        QXGUIAnimalGalleryDataFetcher::GalleryList lists;
        mFetcher.getFilteredGalleryList(ZKStringToken(c.family), c.withExhibit ? exhibit(c.families, false) : nullptr,
                                        lists);
        EXPECT_EQ(describe(lists), c.expected) << c.family << (c.withExhibit ? " with an exhibit" : "");
    }
}

TEST_F(QXGUIAnimalGalleryDataFetcherTest, ANurseryListsBabiesAndTheBravePersonalityCountsAsABaby)
{
    ZKURefCountedPtr<IZKPropertyMap> const baby = makeAnimal({20});
    baby->setProperty(kIsBabyAnimalToken, true, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const brave = makeAnimal({21});
    brave->setProperty(kIsBabyAnimalToken, false, kAllocBucketGeneral);
    // The flag of 21 says adult, so its place in the result is owed to the personality alone.
    brave->setProperty(kPersonalityToken, kPersonalityBraveToken, kAllocBucketGeneral);
    mInstances.addEntityInstance(gallery(), baby);
    mInstances.addEntityInstance(gallery(), brave);

    QXGUIAnimalGalleryDataFetcher::GalleryList lists;
    // No families are set, so the nursery flag does all the narrowing. The adults 4, 5, 2 and 8
    // drop out, and the exhibit, left without a baby, gets no pair.
    mFetcher.getFilteredGalleryList(ZKStringToken::sEmptyString, exhibit(nullptr, true), lists);
    EXPECT_EQ(describe(lists), "Gallery_Repository: 20 21");
    // An animal without the baby property counts as an adult.
    EXPECT_FALSE(QXGUIAnimalGalleryDataFetcher::isBaby(*makeAnimal({22})));
}

TEST_F(QXGUIAnimalGalleryDataFetcherTest, TheMergedListIsFilteredAndSortedByType)
{
    mUnlocks.addUnlockableData(list({entry("LockedStar", "Hearts")}));
    add(gallery(), {{3, "StrongHoofed", true, std::nullopt, "LockedStar"}});
    QXGUIAnimalGalleryDataFetcher::GalleryList lists;
    // Gives 4 from the exhibit and 5, 2 and 3 from the gallery; the wader 8 is already gone before
    // a filter runs.
    mFetcher.getFilteredGalleryList(ZKStringToken("StrongHoofed"), nullptr, lists);
    struct Case
    {
        eAnimalGalleryFilterTypes type;
        std::vector<unsigned int> expected;
    };
    // The unlocked filter lists own animals before star animals and drops the locked 3, which the
    // star filter keeps. kFilterCount selects nothing and gives an empty list.
    for (Case const& c : {Case{kFilterUnlocked, {4, 5, 2}}, Case{kFilterStar, {2, 3}}, Case{kFilterMine, {4, 5}},
                          Case{kFilterCount, {}}})
    {
        QXGUIAnimalGalleryDataFetcher::Animals animals;
        // The same lists serve all four cases, so a filter that changed its input would upset the
        // cases after it.
        mFetcher.makeSingleGalleryListAndApplyPlayerFilter(lists, c.type, animals);
        EXPECT_EQ(guids(animals), c.expected) << "filter " << c.type;
    }
}

TEST_F(QXGUIAnimalGalleryDataFetcherTest, AnExhibitsOptionsFollowItsSettingDescription)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = exhibit(nullptr, true);
    // The name has to match the one given to the Exhibit instance in the constructor, since the
    // fetcher gets from the instance to its description by it.
    mResources.add(u"Exhibit.pmp", description);
    ZKURefCountedPtr<IZKPropertyMap> const baby = makeAnimal({20});
    baby->setProperty(kIsBabyAnimalToken, true, kAllocBucketGeneral);
    mInstances.addEntityInstance(ZKStringToken("Exhibit"), baby);

    // Starts with an animal that is in no place, to show that this overload replaces the content,
    // unlike the one that appends pairs.
    QXGUIAnimalGalleryDataFetcher::Animals options = {makeAnimal({99})};
    IQXGUIAnimalGalleryDataFetcher& fetcher = mFetcher;
    fetcher.getFilteredGalleryList(ZKStringToken("Exhibit"), ZKStringToken::sEmptyString, kFilterUnlocked, options);
    EXPECT_EQ(guids(options), (std::vector<unsigned int>{20})) << "the nursery's babies only, in place of 99";
    // An exhibit that is not found sets no limit on families or age, and the filter takes out the
    // star animal 2. 4 and 20 stand in the exhibit, 5 and 8 in the gallery, so the order shows
    // sorting across places and not one place after another.
    fetcher.getFilteredGalleryList(ZKStringToken("Unknown"), ZKStringToken::sEmptyString, kFilterMine, options);
    EXPECT_EQ(guids(options), (std::vector<unsigned int>{4, 5, 8, 20})) << "no exhibit: every family";
}
