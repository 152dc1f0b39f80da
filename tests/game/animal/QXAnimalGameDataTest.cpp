// The game data: manifests read at start-up, lookups by family, the saved family list and the
// templates of one family at a time.
#include "game/animal/QXAnimalGameData.h"

#include "game/animal/AnimalTestSupport.h"
#include "game/animal/IQXAnimalFamily.h"
#include "game/animal/QXAnimalTemplate.h"

#include <gtest/gtest.h>

namespace
{
// Prepares two families but leaves initialize() to the tests, so each can add or change manifests
// before they are read.
class QXAnimalGameDataTest : public AnimalDataTest
{
protected:
    QXAnimalGameDataTest()
    {
        // Supplies the constant behind the unlock cost of 4 that the lookup test expects.
        add(u"Economy/TokenConstants.pmp", with(newMap(), ZKPropertyKey(ZKStringToken("AnimalTestCost")), 4u));
        mTokenConstants.initializeTokenConstants(mResources);
        // The leading "-" makes a card without instance data, so Panda has three cards but yields
        // two templates.
        addFamily("Panda", {"Cub", "-Lost", "Elder"});
        addFamily("Koala", {"Sleepy"});
    }
    std::vector<std::string> familyNames() const
    {
        std::vector<std::string> out;
        for (IQXAnimalFamily const* family : mGameData.getFamilyList())
        {
            out.emplace_back(family->getFamilyName().getStr().c_str());
        }
        return out;
    }
    ZKURefCountedPtr<IZKPropertyMap> saveWith(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> entries)
    {
        return with(newMap(), kAnimalFamilyListToken, list(entries));
    }
    // Writes all three keys whatever their values, whereas a real save leaves out those at their
    // defaults.
    ZKURefCountedPtr<IZKPropertyMap> savedFamily(char const* name, bool unlocked, int newAnimals)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = with(newMap(), kAnimalFamilyToken, ZKStringToken(name));
        with(map, kUnlockedToken, unlocked);
        return with(map, kNewChildrenCountToken, newAnimals);
    }
    // Each held template as "population-ID:instance-name".
    std::vector<std::string> templates(char const* family)
    {
        std::vector<std::string> out;
        for (QXAnimalTemplate const* held : mGameData.getAnimalTemplateListByFamilyName(ZKStringToken(family)))
        {
            out.push_back(std::string(held->getPopulationLocID().getStr().c_str()) + ":" +
                          held->getTemplateInstanceData()->getStringToken(kNameToken).getStr().c_str());
        }
        return out;
    }
    // Asking for the list may itself load the family's templates and drop those of another family,
    // so the order of calls in a test matters. The family must have at least one usable card, as
    // front() is taken unchecked.
    unsigned int firstTemplateGUID(char const* family)
    {
        return mGameData.getAnimalTemplateListByFamilyName(ZKStringToken(family))
            .front()
            ->getTemplateInstanceData()
            ->getUnsignedInt(kGUIDToken);
    }
};
} // namespace

TEST_F(QXAnimalGameDataTest, StartUpKeepsOneEntryPerFamilyAndNamesWhatItSkipped)
{
    // A second manifest of the panda family, whose data wins.
    add(manifestName("PandaAgain"), with(with(newMap(), kAnimalFamilyDataToken, resource(u"Animals/Panda2/Data")),
                                         kAnimalFamilyInstanceDataToken, resource(u"Animals/Panda/Instance")));
    // Differs from the first panda data in the adult instance, which shows below which manifest
    // won.
    add(u"Animals/Panda2/Data", with(with(newMap(), kAnimalFamilyToken, animalTestID("Panda")),
                                     kAdultInstanceToken, ZKStringToken("PandaHub")));
    // Has a data entry but no instance data entry, and is reported as lacking a data name.
    add(manifestName("Nameless"), with(newMap(), kAnimalFamilyDataToken, resource(u"Animals/Panda/Data")));
    // Both entries are present here; the fault lies one step further on, in data that does not
    // name its family.
    add(manifestName("Anonymous"), with(with(newMap(), kAnimalFamilyDataToken, resource(u"Animals/None/Data")),
                                        kAnimalFamilyInstanceDataToken, resource(u"Animals/Panda/Instance")));
    add(u"Animals/None/Data", with(newMap(), kAdultInstanceToken, ZKStringToken("Nowhere")));

    // "Bear" and "Gazelle" have no manifest at all, which gives four failures among the seven
    // names.
    initialize({"Bear", "Panda", "Nameless", "Koala", "Anonymous", "PandaAgain", "Gazelle"});

    // Panda keeps the first place although its winning manifest came sixth: the data is replaced
    // while the entry stays where it was.
    EXPECT_EQ(familyNames(), (std::vector<std::string>{"Panda", "Koala"}));
    EXPECT_EQ(mGameData.getFamilyAdultInstance(ZKStringToken("Panda")), ZKStringToken("PandaHub"));
    // The count reads the card lists past the cache and makes no template.
    mResources.loads.clear();
    mResources.cachedLoads.clear();
    // PandaAgain appears in neither list, as it merged into Panda: 2 families and 4 absent make 6
    // of the 7 names. The 4 templates are cards, three for Panda and one for Koala, so the card
    // without instance data is counted too.
    EXPECT_EQ(std::string(mGameData.describe().c_str()),
              "Animal families: 2 of 7 manifests loaded [Panda, Koala]; absent [Bear, Nameless, Anonymous, "
              "Gazelle]; templates 4");
    EXPECT_EQ(mResources.loads, (std::vector<std::u16string>{u"Animals/Panda/Cards", u"Animals/Koala/Cards"}));
    EXPECT_TRUE(mResources.cachedLoads.empty());
    // Templates hand back their thumbnails when they are dropped, so an empty record here also
    // shows that none was made and discarded.
    EXPECT_TRUE(mThumbnails.calls.empty());
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("Nameless (no data name)"), std::string::npos) << mErrors.reports[0];
    EXPECT_NE(mErrors.reports[0].find("Anonymous (no \"AnimalFamily\")"), std::string::npos) << mErrors.reports[0];
    // A missing manifest is named as absent and reported with the damaged ones, in one report.
    EXPECT_NE(mErrors.reports[0].find("Bear (does not load)"), std::string::npos) << mErrors.reports[0];
    EXPECT_NE(mErrors.reports[0].find("Gazelle (does not load)"), std::string::npos) << mErrors.reports[0];
}

TEST_F(QXAnimalGameDataTest, LookupsOfAKnownFamilyAnswerAndOfAnUnknownOneFailSoft)
{
    initialize({"Panda", "Koala"});
    // Starts with other text to prove that a known family overwrites it, while the same start
    // below proves that an unknown one leaves it alone.
    ZKUnicodeString text(u"unchanged");
    mGameData.getFamilyDisplayName(ZKStringToken("Panda"), text);
    EXPECT_TRUE(text == u"{id:AN_Panda}");
    EXPECT_EQ(mGameData.getFamilyUnlockCost(ZKStringToken("Panda")), 4);
    EXPECT_EQ(mGameData.getFamilyAdultInstance(ZKStringToken("Koala")), ZKStringToken("KoalaExhibit"));
    EXPECT_TRUE(mGameData.getAppearanceDataByFamilyName(ZKStringToken("Koala")));

    // No family has this name. Callers get null, 0, an empty token or an empty list and can go on
    // without asking first whether the family exists.
    ZKStringToken const unknown("Dodo");
    ZKUnicodeString untouched(u"unchanged");
    mGameData.getFamilyDisplayName(unknown, untouched);
    mGameData.getFamilyAwardText(ZKIdentifier(unknown), untouched);
    EXPECT_TRUE(untouched == u"unchanged");
    EXPECT_FALSE(mGameData.getFamilyData(unknown));
    EXPECT_FALSE(mGameData.getAppearanceDataByFamilyName(unknown));
    EXPECT_EQ(mGameData.getFamilyUnlockCost(unknown), 0);
    EXPECT_TRUE(mGameData.getFamilyBabyInstance(unknown).empty());
    EXPECT_TRUE(mGameData.getAnimalTemplateListByFamilyName(unknown).empty());
}

TEST_F(QXAnimalGameDataTest, AnUnknownFamilyGetsOneNamedRecordThatSavesUnderItsName)
{
    initialize({"Panda"});
    // Asking for an unknown family creates its record, and asking again returns the same one. An
    // empty name creates nothing and gives null.
    IQXAnimalFamily* const stray = mGameData.getFamily(ZKStringToken("Dodo"));
    EXPECT_EQ(mGameData.getFamily(ZKStringToken("Dodo")), stray);
    EXPECT_EQ(mGameData.getFamily(ZKStringToken()), nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mGameData.saveToPropertyMap(*save);
    // The created record is saved as well, after the family that came from a manifest.
    EXPECT_EQ(savedFamilies(*save), (std::vector<std::string>{"Panda", "Dodo"}));
}

TEST_F(QXAnimalGameDataTest, TheSavedListRoundTripsAndKeepsFamiliesWithoutAManifestAfterTheKnownOnes)
{
    initialize({"Panda", "Koala"});
    // Yeti has no manifest and stands first in the save, and Panda is left out of it, so neither
    // the order nor the set of saved entries matches the known families.
    mGameData.loadFromPropertyMap(*saveWith({savedFamily("Yeti", true, 1), savedFamily("Koala", true, 2)}), 8);
    EXPECT_TRUE(family("Koala").isUnlocked());
    EXPECT_EQ(family("Koala").getNewAnimalCount(), 2);

    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mGameData.saveToPropertyMap(*save);
    // Known families are written in manifest order, Panda at its defaults, and Yeti follows with
    // its state intact. Its progress is thus kept even though nothing describes the family.
    EXPECT_EQ(savedFamilies(*save), (std::vector<std::string>{"Panda", "Koala unlocked 2", "Yeti unlocked 1"}));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXAnimalGameDataTest, SavesBeforeVersionEightResetEveryFamilyAndKeepNoStrangers)
{
    initialize({"Panda"});
    for (unsigned int version : {0u, 6u, 7u})
    {
        // Unlocked anew in each pass, as the previous load reset it; otherwise the later versions
        // would have nothing to clear.
        family("Panda").unlock();
        mGameData.loadFromPropertyMap(*saveWith({savedFamily("Panda", true, 3), savedFamily("Yeti", true, 1)}),
                                      version);
        EXPECT_FALSE(family("Panda").isUnlocked()) << version;
        ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
        mGameData.saveToPropertyMap(*save);
        // The bare name means locked with no new animals, so the saved count of 3 was dropped too,
        // and Yeti was not carried over.
        EXPECT_EQ(savedFamilies(*save), std::vector<std::string>{"Panda"}) << version;
    }
}

TEST_F(QXAnimalGameDataTest, MalformedSavedEntriesAreSkippedWithAReportAndTheRestLoads)
{
    initialize({"Panda", "Koala"});
    // The family name is stored as a number, not as a string token.
    ZKURefCountedPtr<IZKPropertyMap> const numberName = with(newMap(), kAnimalFamilyToken, 5);
    ZKURefCountedPtr<IZKPropertyVector> const entries =
        list({savedFamily("Koala", true, 0), numberName, with(newMap(), kUnlockedToken, true)});
    // Adds an element that is not a map at all, the third kind of bad entry next to a name of the
    // wrong type and a missing name.
    entries->addProperty(kPropertyType_int, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, 3));
    mGameData.loadFromPropertyMap(*with(newMap(), kAnimalFamilyListToken, entries), 9);
    EXPECT_TRUE(family("Koala").isUnlocked());
    // The three bad entries share one report that gives their number, while Koala, the good one,
    // loads.
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("3 saved entries"), std::string::npos) << mErrors.reports[0];

    // Here the list itself is a number. That adds a second report, and Koala, unlocked by the load
    // before, goes back to locked.
    mGameData.loadFromPropertyMap(*with(newMap(), kAnimalFamilyListToken, 12), 9);
    EXPECT_FALSE(family("Koala").isUnlocked());
    EXPECT_EQ(mErrors.reports.size(), 2u);
}

TEST_F(QXAnimalGameDataTest, EachCardKeepsItsOwnInstanceDataAndACardWithoutOneIsDropped)
{
    initialize({"Panda", "Koala"});
    // Each pair must match: if the cards shared one instance map, both entries would show the same
    // name after the colon.
    EXPECT_EQ(templates("Panda"), (std::vector<std::string>{"Cub:Cub", "Elder:Elder"}));
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("Panda: 1 of 3 templates"), std::string::npos) << mErrors.reports[0];
}

TEST_F(QXAnimalGameDataTest, TemplatesOfOneFamilyAreHeldAtATimeWithFreshGUIDsEachLoad)
{
    initialize({"Panda", "Koala"});
    unsigned int const first = firstTemplateGUID("Panda");
    std::size_t const loads = mResources.loads.size();
    EXPECT_EQ(firstTemplateGUID("Panda"), first);
    // A repeated request for the held family is answered from memory, so the GUIDs stay valid
    // until another family is asked for.
    EXPECT_EQ(mResources.loads.size(), loads);
    EXPECT_TRUE(mGameData.getTemplateInstanceDataByGUID(first));

    // Loading Koala drops the panda templates, so the GUID taken from them no longer leads to any
    // data.
    unsigned int const koala = firstTemplateGUID("Koala");
    EXPECT_FALSE(mGameData.getTemplateInstanceDataByGUID(first));
    // This call is also what loads Panda again and drops Koala, which the next check depends on.
    // The new GUID shows that one from an earlier load must not be kept.
    EXPECT_NE(firstTemplateGUID("Panda"), first);
    EXPECT_FALSE(mGameData.getTemplateInstanceDataByGUID(koala));
    // The panda's two templates and the koala's one gave back their thumbnails as they went.
    EXPECT_EQ(mThumbnails.calls.size(), 3u);
}

TEST_F(QXAnimalGameDataTest, ACardsDefaultImageBecomesTheThumbnailOfItsTemplatesGUID)
{
    addFamily("Gazelle", {"Fawn"});
    // The map is changed in place in the fake resources, so it has to happen before the first
    // request for templates reads the cards.
    ZKURefCountedPtr<IZKPropertyMap> const cards = mResources.maps[u"Animals/Gazelle/Cards"];
    auto const& card = (*cards->getPropertyVector(kAnimalInstanceTemplateListToken))[0]->get<ZKURefCountedPtr<IZKPropertyMap>>();
    with(card, kDefaultImageToken, resource(u"Images/Fawn"));
    initialize({"Gazelle"});
    unsigned int const guid = firstTemplateGUID("Gazelle");
    // The image is registered under the GUID given at this load, which ties the thumbnail to that
    // one template.
    EXPECT_EQ(mThumbnails.calls, std::vector<std::string>{"load Images/Fawn " + std::to_string(guid)});
    EXPECT_TRUE(mGameData.getAnimalTemplateListByFamilyName(ZKStringToken("Gazelle")).front()->useRandom());
    EXPECT_FALSE(mGameData.getAnimalTemplateListByFamilyName(ZKStringToken("Gazelle")).front()->isHidden());
}

TEST_F(QXAnimalGameDataTest, RandomNamesAreOneOfTheNinetyNineAdjectives)
{
    initialize({"Panda"});
    // A single draw would prove little. If 0 were drawn as often as each of 1 to 99, 500 draws
    // would miss it less than once in a hundred runs.
    for (int i = 0; i < 500; ++i)
    {
        ZKUnicodeString name;
        mGameData.getRandomAnimalDisplayName(ZKStringToken("Panda"), name);
        ZKString text;
        text.convert(name.c_str());
        std::string const got = text.c_str();
        // Checked before the digits are parsed, since std::stoi throws on text that does not start
        // with a number.
        ASSERT_EQ(got.rfind("{id:AN_ADJ_", 0), 0u) << got;
        int const number = std::stoi(got.substr(11, 2));
        // The prefix takes 11 characters, the number 2 and the brace 1, so a length of 14 also
        // demands the leading zero: 7 has to appear as "{id:AN_ADJ_07}".
        ASSERT_TRUE(number >= 1 && number <= 99 && got.size() == 14) << got;
    }
}
