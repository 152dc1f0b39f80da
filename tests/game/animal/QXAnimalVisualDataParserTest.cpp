// Reading and changing an animal's look in its instance data.
#include "game/animal/QXAnimalVisualDataParser.h"

#include "core/math/ZKUVector3.h"
#include "game/animal/AnimalTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Exercises the static functions that read and edit an animal's look, which lives in nested
// property maps: texture descriptions holding operations, a colour palette, morph weights,
// attachments and part selections. The tests build such trees with the helpers, call the parser
// and, where it edits, look at the same maps again, since changes are made in place. Recolouring
// takes two steps: setTextureColorIDColor alters the palette, then updateAfterColorIDColorChange
// carries it into the operations.
class QXAnimalVisualDataParserTest : public AnimalDataTest
{
protected:
    static ZKURefCountedPtr<IZKPropertyVector> palette(std::initializer_list<ZKUVector3> colors)
    {
        // A colour's position in the list is its colour ID, so the order of the arguments matters.
        ZKURefCountedPtr<IZKPropertyVector> const out(new ZKPropertyVector);
        for (ZKUVector3 const& color : colors)
        {
            out->addProperty(kPropertyType_vector3,
                             ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, color));
        }
        return out;
    }
    ZKURefCountedPtr<IZKPropertyMap> named(ZKPropertyKey const& key, char const* name)
    {
        return with(newMap(), key, ZKStringToken(name));
    }
    ZKURefCountedPtr<IZKPropertyMap> selection(char const* part, char const* morph)
    {
        return with(named(kAnimalPartSelectionBodyPartToken, part), kAnimalPartSelectionMorphPackageToken,
                    ZKStringToken(morph));
    }
    static ZKStringToken const& morphOf(IZKPropertyMap const& animal, char const* part)
    {
        // The result is dereferenced at once, so ask for a body part the animal has a selection
        // for.
        return QXAnimalVisualDataParser::getAnimalPartSelectionData(animal, ZKStringToken(part))
            ->getStringToken(kAnimalPartSelectionMorphPackageToken);
    }
};
} // namespace

TEST_F(QXAnimalVisualDataParserTest, OperationColoursArePaletteColourPlusModifierClamped)
{
    ZKURefCountedPtr<IZKPropertyMap> const shifted = with(named(kNameToken, "Shifted"), kTextureColorIDToken, 1);
    with(shifted, kTextureColorModifierToken, ZKUVector3(0.3f, -0.6f, 0.0f));
    // Without a colour ID an operation takes palette entry 0, hence the 0.4 expected below.
    ZKURefCountedPtr<IZKPropertyMap> const first = named(kNameToken, "First");
    // ID 2 is one past the two-entry palette, so this operation keeps its own 0.2.
    ZKURefCountedPtr<IZKPropertyMap> const outside =
        with(with(named(kNameToken, "Outside"), kTextureColorIDToken, 2), kLayerBlenderColorToken, ZKUVector3(0.2f, 0.2f, 0.2f));
    ZKURefCountedPtr<IZKPropertyMap> const none = with(named(kNameToken, "None"), kTextureColorIDToken, -1);
    ZKURefCountedPtr<IZKPropertyMap> const animal = with(
        newMap(), kTextureGenDescsToken, list({with(named(kNameToken, "Coat"), kTextureGenOpsToken, list({shifted, first, outside, none}))}));
    with(animal, kTextureColorIDListToken, palette({ZKUVector3(0.4f, 0.4f, 0.4f), ZKUVector3(0.5f, 0.5f, 0.5f)}));

    QXAnimalVisualDataParser::setTextureColorIDColor(*animal, 1, ZKUVector3(0.9f, 0.5f, 0.1f));
    // ID 5 lies outside the palette: the call is ignored and does not grow the list, which still
    // has two entries at the end.
    QXAnimalVisualDataParser::setTextureColorIDColor(*animal, 5, ZKUVector3(1.0f, 1.0f, 1.0f));
    QXAnimalVisualDataParser::updateAfterColorIDColorChange(*animal);

    ZKUVector3 const got = shifted->getVector3(kLayerBlenderColorToken);
    // Entry 1 is now (0.9, 0.5, 0.1). Adding the modifier (0.3, -0.6, 0.0) gives 1.2, -0.1 and
    // 0.1, clamped to 1.0, 0.0 and 0.1.
    EXPECT_FLOAT_EQ(got.x, 1.0f);
    EXPECT_FLOAT_EQ(got.y, 0.0f);
    EXPECT_FLOAT_EQ(got.z, 0.1f);
    EXPECT_FLOAT_EQ(first->getVector3(kLayerBlenderColorToken).x, 0.4f);
    EXPECT_FLOAT_EQ(outside->getVector3(kLayerBlenderColorToken).x, 0.2f);
    // With ID -1 the operation does not even gain a colour property.
    EXPECT_FALSE(none->getPropertyPointerConst<ZKUVector3>(kLayerBlenderColorToken));
    EXPECT_EQ(QXAnimalVisualDataParser::getTextureColorIDColors(*animal)->size(), 2u);
}

TEST_F(QXAnimalVisualDataParserTest, LookupsTakeTheFirstMatchAndAnEmptyMaskFindsNothing)
{
    // Has no name property, so a search for an empty mask name could match it by mistake.
    ZKURefCountedPtr<IZKPropertyMap> const unnamedOp = newMap();
    ZKURefCountedPtr<IZKPropertyMap> const animal = with(
        newMap(), kTextureGenDescsToken,
        list({named(kNameToken, "Eyes"), with(named(kNameToken, "Eyes"), kTextureGenOpsToken, list({unnamedOp})),
              with(named(kNameToken, "Coat"), kTextureGenOpsToken, list({unnamedOp, named(kNameToken, "Spots")}))}));
    with(animal, kMorphInstanceDescToken, list({with(named(kMorphTargetNameToken, "Snout"), kMorphWeightToken, 0.7f)}));

    // The second Eyes has operations, but the search ends at the first, which has none, and so
    // gives null.
    EXPECT_FALSE(QXAnimalVisualDataParser::getTextureData(*animal, ZKStringToken("Eyes")));
    EXPECT_EQ(QXAnimalVisualDataParser::getTextureMaskData(*animal, ZKStringToken("Coat"), ZKStringToken("Spots"))
                  ->getStringToken(kNameToken),
              ZKStringToken("Spots"));
    EXPECT_FALSE(QXAnimalVisualDataParser::getTextureMaskData(*animal, ZKStringToken("Coat"), ZKStringToken()));
    EXPECT_FLOAT_EQ(QXAnimalVisualDataParser::getMorphWeight(*animal, ZKStringToken("Snout")), 0.7f);
    EXPECT_FLOAT_EQ(QXAnimalVisualDataParser::getMorphWeight(*animal, ZKStringToken("Tail")), 0.0f);
}

TEST_F(QXAnimalVisualDataParserTest, AnAnimalWithoutAttachmentsGetsOneEmptyListToAddTo)
{
    ZKURefCountedPtr<IZKPropertyMap> const animal = newMap();
    ZKURefCountedPtr<IZKPropertyVector> const attachments = QXAnimalVisualDataParser::getAttachmentData(*animal);
    ASSERT_TRUE(attachments);
    EXPECT_EQ(attachments->size(), 0u);
    // The same pointer again shows that the new list was stored in the animal, so attachments
    // added to it are kept.
    EXPECT_EQ(QXAnimalVisualDataParser::getAttachmentData(*animal), attachments);

    ZKURefCountedPtr<IZKPropertyMap> const bare = with(newMap(), kMeshInstanceAttachmentsDescToken, newMap());
    // Here the attachment description exists but holds no list; none is created and the result is
    // null.
    EXPECT_FALSE(QXAnimalVisualDataParser::getAttachmentData(*bare));
}

TEST_F(QXAnimalVisualDataParserTest, MatchingChangesOnlyTheBodyPartsBothAnimalsHave)
{
    ZKURefCountedPtr<IZKPropertyMap> const source =
        with(newMap(), kAnimalPartSelectionListToken, list({selection("Ears", "Round"), selection("Tail", "Long")}));
    ZKURefCountedPtr<IZKPropertyMap> const target =
        with(newMap(), kAnimalPartSelectionListToken, list({selection("Tail", "Short"), selection("Nose", "Flat")}));
    // Tail is in both lists and goes from Short to Long. Nose is missing from the source and stays
    // Flat, and Ears is not added, so the target keeps two selections.
    QXAnimalVisualDataParser::matchSelectionData(*source, *target);
    EXPECT_EQ(morphOf(*target, "Tail"), ZKStringToken("Long"));
    EXPECT_EQ(morphOf(*target, "Nose"), ZKStringToken("Flat"));
    EXPECT_EQ(QXAnimalVisualDataParser::getAnimalPartSelectionList(*target)->size(), 2u);

    ZKURefCountedPtr<IZKPropertyMap> const plain =
        with(newMap(), kAnimalPartSelectionListToken, list({named(kAnimalPartSelectionBodyPartToken, "Nose")}));
    // A source selection without a morph is copied as such: Nose goes from Flat to empty.
    QXAnimalVisualDataParser::matchAnimalMorphSelectionData(*plain, *target);
    EXPECT_TRUE(morphOf(*target, "Nose").empty());
}
