// An animal's part selections read against its family's editor data.
#include "game/animal/QXAnimalEditorData.h"

#include "game/animal/AnimalTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Each test builds a small animal and reads it against the one category map stored here. The data
// object and the static lookups take these maps directly, so no running game is needed.
class QXAnimalEditorDataTest : public AnimalDataTest
{
protected:
    QXAnimalEditorDataTest()
    {
        // Ears: "Round" is not for babies, so a baby is offered "Pointed" first.
        ZKURefCountedPtr<IZKPropertyMap> const ears = with(category("Ears"), kEditorPartListToken,
            list({with(option(kEditorPartNameToken, "Round"), kBabyDisableToken, true), option(kEditorPartNameToken, "Pointed"),
                  option(kEditorPartNameToken, "Pointed")}));
        // The returned map is dropped because with() writes into the map it is given, so ears
        // itself gains the texture list.
        with(ears, kEditorTextureGroupListToken,
             list({with(option(kEditorTextureNameToken, "Plain"), kIsStarAnimalToken, true), option(kEditorTextureNameToken, "Spots")}));
        add(u"Editor/Panda", with(newMap(), kEditorCategoryListToken, list({ears})));
    }
    ZKURefCountedPtr<IZKPropertyMap> category(char const* name) { return with(newMap(), kEditorCategoryNameToken, ZKStringToken(name)); }
    ZKURefCountedPtr<IZKPropertyMap> option(ZKPropertyKey const& key, char const* name) { return with(newMap(), key, ZKStringToken(name)); }
    // Builds an animal with two selections. It sets no star flag, so a texture marked for star
    // animals is not allowed to it.
    ZKURefCountedPtr<IZKPropertyMap> animal(bool baby, char const* part, char const* texture)
    {
        ZKURefCountedPtr<IZKPropertyMap> const selection = with(with(newMap(), kAnimalPartSelectionBodyPartToken, ZKStringToken("Ears")),
                                                                kAnimalPartSelectionMorphPackageToken, ZKStringToken(part));
        with(selection, kAnimalPartSelectionTexturePackageToken, ZKStringToken(texture));
        ZKURefCountedPtr<IZKPropertyMap> const tail = with(with(newMap(), kAnimalPartSelectionBodyPartToken, ZKStringToken("Tail")),
                                                           kAnimalPartSelectionMorphPackageToken, ZKStringToken("Long"));
        // The tail goes first in the list, so a lookup that took the first entry without matching
        // the body part would answer "Long" for the ears.
        return with(with(newMap(), kIsBabyAnimalToken, baby), kAnimalPartSelectionListToken, list({tail, selection}));
    }
};
} // namespace

TEST_F(QXAnimalEditorDataTest, TheChosenOptionIsFoundAmongTheOptionsTheAnimalsStateAllows)
{
    QXAnimalEditorData const data(mResources, resource(u"Editor/Panda"), mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const ears = data.getCategoryDataForAnimalFamily(ZKStringToken("Ears"));
    // The loop below dereferences ears, so a missing category has to stop the test here.
    ASSERT_TRUE(ears);
    struct Case
    {
        bool baby;
        char const* part;
        char const* texture;
        // Expected positions after filtering, with -1 where the chosen name is not among the
        // allowed options.
        int partIndex, textureIndex;
    };
    // Indices count the allowed options only; an option the animal may not have is not found, and
    // the first of two equal names wins.
    for (Case const& c : {Case{false, "Pointed", "Spots", 1, 0}, Case{true, "Pointed", "Spots", 0, 0},
                          Case{true, "Round", "Plain", -1, -1}, Case{false, "Round", "Missing", 0, -1}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const chosen = animal(c.baby, c.part, c.texture);
        // The names come straight from the selection and are not filtered: the baby with "Round"
        // still reports "Round" although its index is -1.
        EXPECT_EQ(QXAnimalEditorData::getActiveMorphPackageName(*chosen, ZKStringToken("Ears")), ZKStringToken(c.part));
        EXPECT_EQ(QXAnimalEditorData::getActiveTexturePackageName(*chosen, ZKStringToken("Ears")), ZKStringToken(c.texture));
        EXPECT_EQ(QXAnimalEditorData::findActivePartIndex(*chosen, *ears, ZKStringToken("Ears")), c.partIndex) << c.baby << c.part;
        EXPECT_EQ(QXAnimalEditorData::findActiveTextureIndex(*chosen, *ears, ZKStringToken("Ears")), c.textureIndex)
            << c.baby << c.texture;
    }
    // The animal has selections for Tail and Ears but none for Legs, which yields an empty name.
    EXPECT_TRUE(QXAnimalEditorData::getActiveMorphPackageName(*animal(false, "Round", ""), ZKStringToken("Legs")).empty());
    // Options are fetched by name with no animal involved, so even those barred to babies or kept
    // for stars can be read.
    EXPECT_EQ(data.getMorphOption(ZKStringToken("Ears"), ZKStringToken("Round"))->getBool(kBabyDisableToken, false), true);
    EXPECT_EQ(data.getTextureOption(ZKStringToken("Ears"), ZKStringToken("Plain"))->getBool(kIsStarAnimalToken, false), true);
    EXPECT_EQ(QXAnimalEditorData::findIndexOfPart(*ears->getPropertyVector(kEditorPartListToken, nullptr), kEditorPartNameToken,
                                                  ZKStringToken("Square")),
              QXAnimalEditorData::kNoIndex);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXAnimalEditorDataTest, DataThatDoesNotLoadOffersNoOptionAndIsReported)
{
    QXAnimalEditorData const data(mResources, resource(u"Editor/Missing"), mErrors);
    EXPECT_FALSE(data.getMorphOption(ZKStringToken("Ears"), ZKStringToken("Pointed")));
    EXPECT_FALSE(data.getTextureOption(ZKStringToken("Ears"), ZKStringToken("Spots")));
    // Two lookups failed but the load is reported once. The assertion also guards the indexing of
    // the first report below.
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("Editor/Missing"), std::string::npos) << mErrors.reports[0];
}
