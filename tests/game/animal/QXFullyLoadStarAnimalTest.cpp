// Completing short-form animal instances from their star-animal templates.
#include "game/animal/QXFullyLoadStarAnimal.h"

#include "game/animal/AnimalTestSupport.h"
#include "game/animal/QXFullyLoadStarAnimalFactory.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXStarAnimalInstanceDataManager.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

namespace
{
// The instances here carry no thumbnails: a codec that makes none is enough.
class FullyLoadStarAnimalTestNoThumbnails : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture>, eAllocBucket) override { return nullptr; }
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override { return nullptr; }
};

// Holds one complete template under "Stars/Panda" and builds the short instances that refer to it
// by that name. The tests run an operator from the factory over such an instance and then look at
// which keys it gained, kept or lost.
class QXFullyLoadStarAnimalTest : public AnimalDataTest
{
protected:
    QXFullyLoadStarAnimalTest()
    {
        // The template's scale of 2.0 is the mark the tests look for: an instance that reads 2.0
        // afterwards took it from here, since shortForm sets no scale of its own.
        ZKURefCountedPtr<IZKPropertyMap> const full = with(newMap(), kEntityScaleToken, 2.0f);
        with(full, kDefaultImageToken, resource(u"Images/Star"));
        with(full, kAnimalFamilyToken, ZKStringToken("Panda"));
        add(u"Stars/Panda", full);
    }
    // Makes an instance with a GUID, a template name and the star flag. With no family given, the
    // family key is left out altogether rather than set to an empty token, which is a case of its
    // own for an operator made for one family.
    ZKURefCountedPtr<IZKPropertyMap> shortForm(unsigned int guid, bool star, char const* family = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = with(newMap(), kGUIDToken, guid);
        with(map, kStarAnimalInstanceDataToken, resource(u"Stars/Panda"));
        with(map, kIsStarAnimalToken, star);
        return family != nullptr ? with(map, kAnimalFamilyToken, ZKStringToken(family)) : map;
    }
    // Being a member, the factory is built before the constructor body adds the template, so the
    // template has to be found later, when an operator from it runs.
    QXFullyLoadStarAnimalFactory mFactory{mResources, mThumbnails, mKeyTypes};
};
} // namespace

TEST_F(QXFullyLoadStarAnimalTest, OnlyAStarKeepsItsTemplateAndImageAndOwnValuesWin)
{
    // The star's own 0.8 competes with the template's 2.0, while the plain animal below has no
    // scale and so has to take the template's.
    ZKURefCountedPtr<IZKPropertyMap> const star = with(shortForm(1, true), kEntityScaleToken, 0.8f);
    ZKURefCountedPtr<IZKPropertyMap> const plain = shortForm(2, false);
    // An empty family token sets no family filter: both instances, neither of which names a
    // family, are completed.
    ZKURefCountedPtr<IZKPropertyMapOperator> const load = mFactory.create(ZKStringToken());
    load->operate(*star);
    load->operate(*plain);

    EXPECT_EQ(star->getFloat(kEntityScaleToken), 0.8f);
    EXPECT_NE(star->getPropertyPointerConst<ZKUResourceName>(kStarAnimalInstanceDataToken), nullptr);
    EXPECT_NE(star->getPropertyPointerConst<ZKUResourceName>(kDefaultImageToken), nullptr);
    EXPECT_EQ(plain->getFloat(kEntityScaleToken), 2.0f);
    // Once completed, a plain animal has lost the template's name and the image, where the star
    // above still has both.
    EXPECT_EQ(plain->getPropertyPointerConst<ZKUResourceName>(kStarAnimalInstanceDataToken), nullptr);
    EXPECT_EQ(plain->getPropertyPointerConst<ZKUResourceName>(kDefaultImageToken), nullptr);
    // The number after the image name is the instance's GUID. The plain animal is in the list too,
    // so its image has to be used for the thumbnail before the key is taken off the map.
    EXPECT_EQ(mThumbnails.calls, (std::vector<std::string>{"load Images/Star 1", "load Images/Star 2"}));

    // A second run over the plain animal must change nothing: its template name is gone, so it
    // gains no keys and no third thumbnail is loaded.
    unsigned long const size = plain->size();
    load->operate(*plain);
    EXPECT_EQ(plain->size(), size);
    EXPECT_EQ(mThumbnails.calls.size(), 2u);
}

TEST_F(QXFullyLoadStarAnimalTest, CompleteInstancesOtherFamiliesAndMissingTemplatesAreLeftAlone)
{
    ZKURefCountedPtr<IZKPropertyMapOperator> const pandasOnly = mFactory.create(ZKStringToken("Panda"));
    // This instance names a valid template and no other family, so the flag alone is what keeps it
    // from being completed.
    ZKURefCountedPtr<IZKPropertyMap> const complete = with(shortForm(1, true), kDoNotDupeEntityInstanceToken, true);
    ZKURefCountedPtr<IZKPropertyMap> const koala = shortForm(2, true, "Koala");
    // Puts a name that was never added in place of the one shortForm set, so the lookup of the
    // template fails.
    ZKURefCountedPtr<IZKPropertyMap> const missing =
        with(shortForm(3, false), kStarAnimalInstanceDataToken, resource(u"Stars/Nobody"));
    ZKURefCountedPtr<IZKPropertyMap> const familyless = shortForm(4, true);
    for (auto const& map : {complete, koala, missing, familyless})
    {
        pandasOnly->operate(*map);
    }
    // The pointer lookup tells an absent key from a stored value, so these checks show that no
    // scale was copied at all, not merely that it differs from 2.0.
    EXPECT_FALSE(complete->getPropertyPointerConst<float>(kEntityScaleToken));
    EXPECT_FALSE(koala->getPropertyPointerConst<float>(kEntityScaleToken));
    EXPECT_FALSE(missing->getPropertyPointerConst<float>(kEntityScaleToken));
    // The instance is no star, yet it keeps its template name: the name is dropped only after a
    // completion that worked, as in the test before.
    EXPECT_NE(missing->getPropertyPointerConst<ZKUResourceName>(kStarAnimalInstanceDataToken), nullptr);
    // An instance that names no family passes the Panda filter and gets the template's scale. Only
    // a different family, such as the koala's, shuts an instance out.
    EXPECT_TRUE(familyless->getPropertyPointerConst<float>(kEntityScaleToken));
}

// The star animal instance data manager restores a setting's animals through the real completer,
// with the instance data manager as their thumbnails.
TEST_F(QXFullyLoadStarAnimalTest, TheStarAnimalManagerCompletesASettingsAnimalsOfItsFamily)
{
    FullyLoadStarAnimalTestNoThumbnails codec;
    ZKJpegCompressorFactory jpeg;
    // The one codec object serves as both the compressor and the decompressor.
    ZKASavableTextureMap textures{codec, codec};
    QXInstanceDataManager instances{mResources, mGUIDs, mBus, mKeyTypes, jpeg, textures, mErrors};
    // The instance data manager stands where the fixture's factory has its recording thumbnails.
    // The objects here are handed to one another, so each must be declared after those it is built
    // from and is destroyed before them.
    QXFullyLoadStarAnimalFactory completers{mResources, instances, mKeyTypes};
    RecordingReportWriter report;
    QXStarAnimalInstanceDataManager stars{mResources, mKeyTypes, completers, mErrors, report};
    instances.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/Panda.xml"));
    instances.addEntityInstance(ZKStringToken("Exhibit"), shortForm(1, false, "Panda"));
    // The koala names the same valid template as the panda, so its family is the only reason for
    // it to stay incomplete.
    instances.addEntityInstance(ZKStringToken("Exhibit"), shortForm(2, true, "Koala"));

    // The setting asks for one family by this key, and the manager has to turn that into the
    // completer's filter.
    ZKURefCountedPtr<IZKPropertyMap> const setting =
        with(newMap(), kFullyLoadInstanceDataForFamilyToken, ZKStringToken("Panda"));
    stars.addNonSavedInstancesData(*setting, instances);
    // With the default of 0.0, a scale that was never copied reads as 0.0: the panda shows the
    // template's 2.0 and the koala the default.
    EXPECT_EQ(instances.getEntityInstanceByGUID(1)->getFloat(kEntityScaleToken, 0.0f), 2.0f);
    EXPECT_EQ(instances.getEntityInstanceByGUID(2)->getFloat(kEntityScaleToken, 0.0f), 0.0f);
}
