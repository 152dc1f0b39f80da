// An animal's part selections turned, through its species' editor data, into morph weights, active
// texture layers with their colours, attachments, and the textures generated for the instance.
#include "game/animal/AnimalTestSupport.h"
#include "game/animal/QXActiveTextureLayerSet.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalPartSelections.h"
#include "game/animal/QXAttachmentNameCollector.h"
#include "game/animal/QXEntityInstanceTexturesInfo.h"
#include "game/animal/QXModelDataUpdater.h"
#include "game/animal/QXPartSelectionMorphDescLoader.h"
#include "game/animal/QXPartSelectionTextureGenDescUpdater.h"
#include "game/animal/QXPropertyMapMorphDescUpdater.h"
#include "game/animal/QXTextureInstanceUpdater.h"
#include "property/value/ZKPropertyPair.h"
#include "render/device/RALDeviceWii.h"
#include "render/material/IZKRTextureGenerator.h"
#include "render/material/IZKRTextureGeneratorsSet.h"
#include "render/material/ZKRTexture.h"
#include "render/model/ZKRMorphDesc.h"

#include <gtest/gtest.h>

namespace
{
// Follows an animal's part selections to the data that decides how it is drawn. The fixture stores
// one editor resource whose categories list part and texture options, and animal() returns an
// instance that picks from them. The first test resolves the picks into morph weights and
// attachment names, the second switches texture operations on or off and colours them, and the
// third feeds a fake generator set to the texture updater. Results are mostly written into the
// maps and objects passed in, so the tests keep pointers to those and read them back.
class QXAppearanceUpdatersTest : public AnimalDataTest
{
protected:
    QXAppearanceUpdatersTest()
    {
        // Body: "Wide" drives the morph "BodyWide" and shows spots; Head: "Hat" shows an attachment
        // and, like "Wide", the spots.
        ZKURefCountedPtr<IZKPropertyMap> const body =
            with(category("Body"), kEditorPartListToken,
                 list({with(option(kEditorPartNameToken, "Wide"), kEditorBaseMorphToken,
                            with(newMap(), kEditorMorphNameToken, ZKStringToken("BodyWide")))}));
        // The call edits body in place, so the texture options join the map that already has the
        // part list. Spotted and Dotted both name layer Spots of description Default, which lets
        // one animal choose the same layer twice.
        with(body, kEditorTextureGroupListToken, list({layers("Spotted", {{"Spots", "Default"}})}));
        ZKURefCountedPtr<IZKPropertyMap> const head =
            with(category("Head"), kEditorPartListToken,
                 list({with(option(kEditorPartNameToken, "Hat"), kEditorAttachmentNameToken,
                            ZKStringToken("StrawHat"))}));
        with(head, kEditorTextureGroupListToken, list({layers("Dotted", {{"Spots", "Default"}})}));
        // animal() and the tests look the editor data up under this same resource name, so the two
        // must change together.
        add(u"Editor/Tapir", with(newMap(), kEditorCategoryListToken, list({body, head})));
    }

    ZKURefCountedPtr<IZKPropertyMap> category(char const* name)
    {
        return with(newMap(), kEditorCategoryNameToken, ZKStringToken(name));
    }
    ZKURefCountedPtr<IZKPropertyMap> option(ZKPropertyKey const& key, char const* name)
    {
        return with(newMap(), key, ZKStringToken(name));
    }
    // A texture option switching on the (layer, description) pairs.
    ZKURefCountedPtr<IZKPropertyMap> layers(char const* name,
                                            std::initializer_list<std::pair<char const*, char const*>> pairs)
    {
        ZKURefCountedPtr<IZKPropertyVector> const textureList(new ZKPropertyVector);
        for (auto const& [layer, description] : pairs)
        {
            // Layer first, description second. Both halves are string tokens, so the types would
            // not reveal a swap.
            ZKURefCountedPtr<IZKPropertyPair> const pair(new ZKPropertyPair(
                kPropertyType_stringtoken,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                       ZKStringToken(layer)),
                kPropertyType_stringtoken,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                       ZKStringToken(description))));
            textureList->addProperty(
                kPropertyType_propertypair,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, pair));
        }
        return with(option(kEditorTextureNameToken, name), kEditorTextureListToken, textureList);
    }
    ZKURefCountedPtr<IZKPropertyMap> selection(char const* bodyPart, char const* part, char const* texture)
    {
        // The chosen part goes under the morph package key even when it brings no morph, as with
        // Hat, which has just an attachment.
        ZKURefCountedPtr<IZKPropertyMap> const map =
            with(with(newMap(), kAnimalPartSelectionBodyPartToken, ZKStringToken(bodyPart)),
                 kAnimalPartSelectionMorphPackageToken, ZKStringToken(part));
        return with(map, kAnimalPartSelectionTexturePackageToken, ZKStringToken(texture));
    }
    // Wide body at half strength, the hat, and a selection of no part at all.
    ZKURefCountedPtr<IZKPropertyMap> animal()
    {
        // Built anew on each call, so a test can add or remove properties without affecting
        // another animal.
        ZKURefCountedPtr<IZKPropertyMap> const map =
            with(newMap(), kEditorLayoutDataToken, resource(u"Editor/Tapir"));
        // Of the three selections, Body alone carries a weight. The other two have none, and the
        // empty morph target they lead to ends at 1.0.
        return with(map, kAnimalPartSelectionListToken,
                    list({with(selection("Body", "Wide", "Spotted"), kMorphWeightToken, 0.5f),
                          selection("Head", "Hat", "Dotted"), selection("Tail", "", "")}));
    }
    static ZKURefCountedPtr<IZKPropertyMap> operation(char const* name, int colorID)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(kTextureColorIDToken, colorID, kAllocBucketGeneral);
        // The grey 0.3 is a marker: an operation that still has it was not recoloured. With the
        // name and the colour ID it makes three properties, which the size check on Stripes relies
        // on.
        map->setProperty(kLayerBlenderColorToken, ZKUVector3(0.3f, 0.3f, 0.3f), kAllocBucketGeneral);
        return map;
    }
};

TEST_F(QXAppearanceUpdatersTest, PartSelectionsBecomeMorphWeightsAndAttachments)
{
    ZKURefCountedPtr<IZKPropertyMap> const chosen = animal();
    ZKRMorphDesc desc;
    QXPartSelectionMorphDescLoader const loader(mResources, mErrors);
    ASSERT_TRUE(loader.load(*chosen, desc));
    float weight = 0.0f;
    // The target is BodyWide, the morph named by the option, and not Wide, the option's own name;
    // the 0.5 comes from the selection.
    ASSERT_TRUE(desc.getMorphTargetWeight(ZKStringToken("BodyWide"), weight));
    EXPECT_FLOAT_EQ(weight, 0.5f);
    // The hat and the empty selection drive no morph: the empty target at full strength.
    ASSERT_TRUE(desc.getMorphTargetWeight(ZKStringToken(), weight));
    EXPECT_FLOAT_EQ(weight, 1.0f);

    // Without editor data or selections nothing is written.
    for (ZKPropertyKey const& missing : {kEditorLayoutDataToken, kAnimalPartSelectionListToken})
    {
        // Each pass starts from a full animal and drops one key, so either absence on its own must
        // make load fail.
        ZKURefCountedPtr<IZKPropertyMap> const partial = animal();
        partial->removeProperty(missing);
        ZKRMorphDesc untouched;
        EXPECT_FALSE(loader.load(*partial, untouched));
        EXPECT_EQ(untouched.getNumWeightedMorphTargets(), 0u);
    }

    // The animal's own morph data: every target restarts at 0, the first "BodyWide" gets the weight.
    ZKURefCountedPtr<IZKPropertyVector> const morphData = list(
        {with(with(newMap(), kMorphTargetNameToken, ZKStringToken("BodyWide")), kMorphWeightToken, 0.9f),
         with(with(newMap(), kMorphTargetNameToken, ZKStringToken("BodyNarrow")), kMorphWeightToken, 0.3f),
         with(with(newMap(), kMorphTargetNameToken, ZKStringToken("BodyWide")), kMorphWeightToken, 0.7f)});
    QXAnimalEditorData const editorData(mResources, resource(u"Editor/Tapir"), mErrors);
    QXAnimalPartSelections const selections(*chosen);
    // The updater works on the maps inside this list, which is why the weights are read back from
    // morphData below.
    QXPropertyMapMorphDescUpdater morphUpdater(morphData);
    QXModelDataUpdater(editorData, selections).update(morphUpdater);
    std::vector<float> weights;
    for (unsigned long i = 0; i < morphData->size(); ++i)
    {
        weights.push_back(
            (*morphData)[i]->get<ZKURefCountedPtr<IZKPropertyMap>>()->getFloat(kMorphWeightToken));
    }
    // 0.9, 0.3 and 0.7 become 0.5, 0 and 0: the second BodyWide is reset like the others but gets
    // no weight.
    EXPECT_EQ(weights, (std::vector<float>{0.5f, 0.0f, 0.0f}));

    // Attachments: the family's defaults first, then the hat.
    ZKURefCountedPtr<IZKPropertyVector> const defaults(new ZKPropertyVector);
    defaults->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                         kAllocBucketGeneral, ZKStringToken("Collar")));
    with(chosen, kMeshInstanceAttachmentsDescToken, with(newMap(), kMeshInstanceAttachmentsToken, defaults));
    QXAttachmentNameCollector const attachments(mResources, mErrors);
    // One map serves as all three arguments, since chosen holds the defaults, the selections and
    // the editor data. The comparison is exact, so neither Wide, which has no attachment, nor the
    // Tail selection may leave an empty name in the list.
    EXPECT_EQ(attachments.collect(chosen.get(), *chosen, *chosen),
              (QXAttachmentListUpdater::Names{ZKStringToken("Collar"), ZKStringToken("StrawHat")}));
}

TEST_F(QXAppearanceUpdatersTest, ChosenTexturesSwitchLayersOnAndColourIDsColourThem)
{
    ZKURefCountedPtr<IZKPropertyMap> const chosen = animal();
    ZKURefCountedPtr<IZKPropertyVector> const colors(new ZKPropertyVector);
    colors->addProperty(kPropertyType_vector3, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                   kAllocBucketGeneral, ZKUVector3(0.9f, 0.5f, 0.1f)));
    // With a single colour, 0 is the one ID in range; Stripes, with ID 1, falls just past the end.
    with(chosen, kTextureColorIDListToken, colors);
    ZKURefCountedPtr<IZKPropertyMap> const base = with(operation("Base", -1), kAlwaysActiveToken, true);
    ZKURefCountedPtr<IZKPropertyMap> const spots =
        with(operation("Spots", 0), kTextureColorModifierToken, ZKUVector3(0.2f, -0.6f, 0.0f));
    // Starts out active, so the update has to switch it off and not merely leave it alone.
    ZKURefCountedPtr<IZKPropertyMap> const stripes = with(operation("Stripes", 1), kActiveToken, true);
    // NoLayers has no operation list, so the update also has to get past a description without
    // one.
    ZKURefCountedPtr<IZKPropertyVector> const descriptions =
        list({with(with(newMap(), kNameToken, ZKStringToken("Default")), kTextureGenOpsToken,
                   list({base, spots, stripes})),
              with(newMap(), kNameToken, ZKStringToken("NoLayers"))});

    QXPartSelectionTextureGenDescUpdater(mResources, mErrors)
        .update(*descriptions, resource(u"Editor/Tapir"),
                *chosen->getPropertyVector(kAnimalPartSelectionListToken), *chosen);

    // For Spots the sums are 0.9 + 0.2 = 1.1, 0.5 - 0.6 = -0.1 and 0.1 + 0.0 = 0.1, which clamp to
    // 1.0, 0.0 and 0.1.
    struct Case
    {
        IZKPropertyMap const* layer;
        bool active;
        ZKUVector3 color;
    } const cases[] = {
        {base.get(), true, {0.3f, 0.3f, 0.3f}},     // always active; colour ID -1 keeps its colour
        {spots.get(), true, {1.0f, 0.0f, 0.1f}},    // named twice; colour plus modifier, clamped
        {stripes.get(), false, {0.3f, 0.3f, 0.3f}}, // named by no option; ID past the colours
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.layer->getStringToken(kNameToken).getStr().c_str());
        // The fallback is the opposite of the expected value, so a missing Active property fails
        // the check instead of passing by default.
        EXPECT_EQ(c.layer->getBool(kActiveToken, !c.active), c.active);
        ZKUVector3 const color = c.layer->getVector3(kLayerBlenderColorToken);
        EXPECT_NEAR(color.x, c.color.x, 1e-6f);
        EXPECT_NEAR(color.y, c.color.y, 1e-6f);
        EXPECT_NEAR(color.z, c.color.z, 1e-6f);
    }
    // Three properties come from operation() and the fourth is Active, set above before the
    // update.
    EXPECT_EQ(stripes->size(), 4u); // "Active" overwritten in place
}

// Generators that paint nothing into textures of no device texture, one of them failing.
class NamedGeneratorSet : public IZKRTextureGeneratorsSet
{
public:
    class Generator : public IZKRTextureGenerator
    {
    public:
        explicit Generator(char const* name) : mName(name) {}
        ZKStringToken getName() const override { return mName; }
        bool generate(ZKRTexture&, unsigned long, IRALDevice&) override { return true; }
        void getDestinationTextureSize(int& width, int& height) const override { width = height = 0; }

    private:
        ZKStringToken mName;
    };

    // Each name adds one generator and one material list, so an index below getNumberTextures is
    // valid in both vectors. They are filled here and do not grow later, which keeps the pointers
    // from getTextureGenerator valid.
    explicit NamedGeneratorSet(std::initializer_list<char const*> names)
    {
        for (char const* name : names)
        {
            mGenerators.emplace_back(name);
            mMaterials.push_back({ZKUResourceName(u"coat")});
        }
    }
    unsigned long getNumberTextures() const override { return mGenerators.size(); }
    // On failure the caller's texture is left as it was. On success a texture passed in is kept
    // and a null one is filled with a new one, so the test can tell reuse from replacement by
    // comparing pointers.
    bool generateTexture(unsigned long index, ZKURefCountedPtr<ZKRTexture>& texture) override
    {
        ++generated;
        if (index == failing)
        {
            return false;
        }
        if (!texture)
        {
            texture = new ZKRTexture(ZKUResourceName(u"generated"));
        }
        return true;
    }
    MaterialList const& getDestinationMaterials(unsigned long index) const override
    {
        return mMaterials[index];
    }
    IZKRTextureGenerator* getTextureGenerator(unsigned long index) override { return &mGenerators[index]; }
    IZKRTextureGenerator const* getTextureGenerator(unsigned long index) const override
    {
        return &mGenerators[index];
    }

    // The largest value, which no index here reaches, so nothing fails until a test sets a real
    // index.
    unsigned long failing = ~0ul;
    int generated = 0;

private:
    std::vector<Generator> mGenerators;
    std::vector<MaterialList> mMaterials;
};

TEST_F(QXAppearanceUpdatersTest, GeneratedTexturesAreKeptAndReusedByTheInstance)
{
    // Textures listen for device loss on the bus, as long as they live.
    struct BusGuard
    {
        // The guard is the first local and so is destroyed last: the manager is still set while
        // the textures below go away. Its destructor also resets the manager when a failed ASSERT
        // leaves the test early.
        explicit BusGuard(ZKUMessageManager& bus) { IZKUMessageHandler::setMessageManager(&bus); }
        ~BusGuard() { IZKUMessageHandler::setMessageManager(nullptr); }
    } const bus(mBus);
    RALDeviceWii device(nullptr);
    QXEntityInstanceTexturesInfo info;
    QXTextureInstanceUpdater updater(mErrors);
    NamedGeneratorSet first{"Other"};
    updater.update(info, device, false, first);
    ASSERT_EQ(info.getNumberTextures(), 1u);
    // Holding a reference keeps the address in use, so the pointer comparison below cannot match a
    // new texture by accident.
    ZKURefCountedPtr<ZKRTexture> const kept = info.getTexture(0);

    // Two more: both new ones named "Default" set the default index, the last one winning; the
    // first texture is drawn into again, not replaced, and changes no default.
    NamedGeneratorSet more{"Default", "Default", "Default"};
    // Index 0 is drawn into again, while 1 and 2 are new and set the default to 1 and then 2. That
    // makes three textures, not four, and index 0 leaves the default alone although its generator
    // is now also named Default.
    updater.update(info, device, false, more);
    EXPECT_EQ(info.getNumberTextures(), 3u);
    EXPECT_EQ(info.getTexture(0), kept);
    EXPECT_EQ(info.getDefaultTextureIndex(), 2u);
    // Nothing has been reported yet, so the three reports counted at the end all belong to the
    // last update.
    EXPECT_TRUE(mErrors.reports.empty());

    // A generator that fails keeps the texture the instance had, with a report; one that cannot be
    // compressed stays as drawn, with a report.
    more.failing = 1;
    ZKURefCountedPtr<ZKRTexture> const second = info.getTexture(1);
    // This time compression is asked for. Textures 0 and 2 are drawn but cannot be compressed, and
    // texture 1 fails to generate, which gives three reports with the generation failure in the
    // middle, at index 1.
    updater.update(info, device, true, more);
    EXPECT_EQ(info.getTexture(1), second);
    EXPECT_EQ(info.getNumberTextures(), 3u);
    ASSERT_EQ(mErrors.reports.size(), 3u);
    EXPECT_NE(mErrors.reports[1].find("could not be generated"), std::string::npos);
}
} // namespace
