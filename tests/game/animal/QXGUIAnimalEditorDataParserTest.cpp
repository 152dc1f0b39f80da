// The animal editor's data: categories, options filtered by the animal's state, palette and voices.
#include "game/animal/QXGUIAnimalEditorDataParser.h"

#include "game/animal/AnimalTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Builds one family's editor data by hand and has the parser read it before each test. The data
// holds deliberate traps, among them a repeated category, a part with an empty name, a nameless
// texture group and a voice without a type, so that the lookups show which entry they settle on.
class QXGUIAnimalEditorDataParserTest : public AnimalDataTest
{
protected:
    QXGUIAnimalEditorDataParserTest()
    {
        // Both ear parts are barred to adults, so filtering this category gives nothing for an
        // adult and two parts for a baby.
        ZKURefCountedPtr<IZKPropertyMap> const ears = with(category("Ears"), kEditorPartListToken,
            list({with(part("Round"), kAdultDisableToken, true), with(part("Pointed"), kAdultDisableToken, true)}));
        // The nameless group comes first and is an empty map, so a lookup that returns it can be
        // told from one that returns "Stripes", which holds a key.
        with(ears, kEditorTextureGroupListToken, list({newMap(), with(newMap(), kEditorTextureNameToken, ZKStringToken("Stripes"))}));
        // Only the chance for parts is set. The chance for textures is left out so that its
        // default can be seen.
        with(ears, kRandomChancePartsToken, 20);
        // The first part really has an empty name, which lets a test show that asking for an empty
        // name still finds no part. "Long" nests its morph's name and its 0.6 weight in a base
        // morph map, with the attachment's name beside that map.
        ZKURefCountedPtr<IZKPropertyMap> const tail = with(category("Tail"), kEditorPartListToken,
            list({part(""), with(with(part("Long"), kEditorBaseMorphToken, with(with(newMap(), kEditorMorphNameToken, ZKStringToken("TailLong")), kEditorMorphEffectLevelToken, 0.6f)), kEditorAttachmentNameToken, ZKStringToken("Bow"))}));
        // The second "Ears" differs from the first by its icon, so the presence of an icon tells
        // which of the two a lookup returned. No palette is put into the data.
        ZKURefCountedPtr<IZKPropertyMap> const data =
            with(newMap(), kEditorCategoryListToken, list({ears, tail, with(category("Ears"), kEditorIconToken, ZKStringToken("Second"))}));
        ZKURefCountedPtr<IZKPropertyMap> const voices = with(newMap(), kEditorUIVoiceSoundSwitchToken, ZKStringToken("Voice"));
        // Type 1 appears twice, to show which one wins, and the empty map has no type, to show
        // that it is not taken for type 0.
        with(voices, kEditorVocalPerformanceSoundListToken,
             list({voice(1, "First"), voice(1, "Second"), newMap(), voice(2, "High")}));
        with(data, kEditorVocalPerformanceDataToken, voices);
        add(u"Editor/Panda", data);
        // The resource must have been added before this call, which looks it up by name and fills
        // the parser.
        mParser.initializeFromResourceData(resource(u"Editor/Panda"));
    }
    ZKURefCountedPtr<IZKPropertyMap> category(char const* name) { return with(newMap(), kEditorCategoryNameToken, ZKStringToken(name)); }
    ZKURefCountedPtr<IZKPropertyMap> part(char const* name) { return with(newMap(), kEditorPartNameToken, ZKStringToken(name)); }
    // Wraps a single behaviour name in a performance list, the shape in which
    // getSoundListForVoiceOption hands it back.
    ZKURefCountedPtr<IZKPropertyMap> voice(int type, char const* behaviour)
    {
        return with(with(newMap(), kEditorVoiceOptionTypeToken, type), kEditorVoiceOptionPerformanceListToken,
                    list({with(newMap(), kEditorVoiceResponseBehaviorNameToken, ZKStringToken(behaviour))}));
    }
    QXGUIAnimalEditorDataParser mParser{mResources, mErrors};
};
} // namespace

TEST_F(QXGUIAnimalEditorDataParserTest, OptionsAreAllowedByTheAnimalsAgeGenderAndStardom)
{
    struct Case
    {
        bool baby, female, star;
        ZKPropertyKey const* flag;
        bool allowed;
    };
    // Each row tests one flag against one animal. The disable flags shut out the state they name:
    // a baby fails the baby flag and an adult passes it. The star flag works the other way round,
    // as a demand: an option that carries it is refused to an ordinary animal and allowed to a
    // star.
    for (Case const& c : {Case{true, false, false, &kBabyDisableToken, false}, Case{false, false, false, &kBabyDisableToken, true},
                          Case{false, false, false, &kAdultDisableToken, false}, Case{true, true, false, &kAdultDisableToken, true},
                          Case{true, true, false, &kFemaleDisableToken, false}, Case{true, false, false, &kMaleDisableToken, false},
                          Case{true, true, false, &kIsStarAnimalToken, false}, Case{false, false, true, &kIsStarAnimalToken, true}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const animal = with(with(newMap(), kIsBabyAnimalToken, c.baby), kIsFemaleAnimalToken, c.female);
        with(animal, kIsStarAnimalToken, c.star);
        // The option holds nothing but the flag under test, so no second rule can decide the
        // result.
        EXPECT_EQ(QXGUIAnimalEditorDataParser::isAllowedByAnimalState(*animal, *with(newMap(), *c.flag, true)), c.allowed)
            << c.baby << c.female << c.star << c.flag->getToken().getStr().c_str();
    }
    // An animal with no state keys counts as an adult. Both parts are barred to it, and the result
    // is then an empty vector rather than null, so callers can ask for its size.
    ZKURefCountedPtr<IZKPropertyVector> const adultEars =
        QXGUIAnimalEditorDataParser::getMorphPartsForCategoryFiltered(*mParser.getCategoryDataForAnimalFamily(ZKStringToken("Ears")), *newMap());
    ASSERT_TRUE(adultEars);
    EXPECT_EQ(adultEars->size(), 0u);
    EXPECT_EQ(QXGUIAnimalEditorDataParser::getMorphPartsForCategoryFiltered(
                  *mParser.getCategoryDataForAnimalFamily(ZKStringToken("Ears")), *with(newMap(), kIsBabyAnimalToken, true))->size(),
              2u);
}

TEST_F(QXGUIAnimalEditorDataParserTest, LookupsFindTheFirstMatchAndEmptyPartNamesNothing)
{
    ZKStringToken const tail("Tail");
    // Null, although Tail's first part is stored under exactly this empty name: an empty part name
    // is turned away instead of being matched.
    EXPECT_FALSE(mParser.getAllDataForMorphPart(tail, ZKStringToken()));
    EXPECT_EQ(mParser.getMorphNameForEditorOption(tail, ZKStringToken("Long")), ZKStringToken("TailLong"));
    EXPECT_FLOAT_EQ(mParser.getMorphWeightForEditorOption(tail, ZKStringToken("Long")), 0.6f);
    EXPECT_EQ(mParser.getNameForAttachmentByMorphPart(tail, ZKStringToken("Long")), ZKStringToken("Bow"));
    // Textures differ from parts here: an empty name does match the nameless group. Its size of 0
    // shows that it is that group and not "Stripes".
    ZKURefCountedPtr<IZKPropertyMap> const unnamed = mParser.getDataForTextureName(ZKStringToken("Ears"), ZKStringToken());
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->size(), 0u);
    ZKURefCountedPtr<IZKPropertyMap> const ears = mParser.getCategoryDataForAnimalFamily(ZKStringToken("Ears"));
    // No icon means that the first "Ears" was found, not the later one whose icon is "Second".
    EXPECT_FALSE(ears->getPropertyPointerConst<ZKStringToken>(kEditorIconToken));
    EXPECT_EQ(QXGUIAnimalEditorDataParser::getRandomChanceParts(*ears), 20);
    // The category sets no chance for textures, so 50 is the parser's default, while the 20 above
    // comes from the data.
    EXPECT_EQ(QXGUIAnimalEditorDataParser::getRandomChanceTextures(*ears), 50);

    EXPECT_EQ(mParser.getUIVoiceSwitchValue(), ZKStringToken("Voice"));
    // Two voices have type 1, and the list returned is that of the earlier one, "First".
    ZKURefCountedPtr<IZKPropertyVector> const even = mParser.getSoundListForVoiceOption(1);
    ASSERT_TRUE(even);
    EXPECT_EQ((*even)[0]->get<ZKURefCountedPtr<IZKPropertyMap>>()->getStringToken(kEditorVoiceResponseBehaviorNameToken),
              ZKStringToken("First"));
    // The voice without a type does not pass for type 0, so nothing matches.
    EXPECT_FALSE(mParser.getSoundListForVoiceOption(0));
    EXPECT_FALSE(mParser.getColorPaletteData());
}

TEST_F(QXGUIAnimalEditorDataParserTest, WithoutItsDataEveryLookupIsEmptyAndTheLossIsReported)
{
    // The fixture's constructor has already filled this parser. Loading a name that is not there
    // must also drop the earlier data, or the lookups below would still find "Ears" and "Tail".
    mParser.initializeFromResourceData(resource(u"Editor/Missing"));
    EXPECT_FALSE(mParser.getAllCategoriesForAnimalFamily());
    EXPECT_FALSE(mParser.getCategoryDataForAnimalFamily(ZKStringToken("Ears")));
    EXPECT_FALSE(mParser.getAllDataForMorphPart(ZKStringToken("Tail"), ZKStringToken("Long")));
    EXPECT_TRUE(mParser.getUIVoiceSwitchValue().empty());
    EXPECT_FALSE(mParser.getSoundListForVoiceOption(1));
    // One report in total: the failed load makes it, and the five lookups after it add none.
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("Editor/Missing"), std::string::npos) << mErrors.reports[0];
}
