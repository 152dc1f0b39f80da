// Instance preparation: an instance's own model, morph description and generated textures in the
// graphics cache, from its instance data; and the letterbox controller's reset.
#include "InstancePreparerFakes.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "entity/TestEntityMgr.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/app/render/QXLetterboxGeometryController.h"
#include "game/app/render/QXModelInstancePreparer.h"
#include "game/app/render/QXTextureInstancePreparer.h"
#include "property/keys/ZKPropKeys.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/model/IZKRMorphSpace.h"
#include "render/model/MorphMaps.h"
#include "render/model/ZKRMorphSpaceFactory.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Looks resources up by name and type together, so a name registered as a model is not found as a
// morph space. Whatever a test did not register loads as null, which is how the rows with
// models/none and unloadable morph data get their failures.
class NamedResources : public NullResourceManager
{
public:
    // The unnamed flag and drive take no part in the lookup, so two calls that differ only in them
    // return the same object.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        auto const found = resources.find({name.getStr().c_str(), type});
        return found != resources.end() ? found->second : nullptr;
    }
    std::map<std::pair<std::u16string, ZKUResourceType>, ZKURefCountedConstPtr<IZKUResource>> resources;
};

class QXInstancePreparerTest : public MessageTest
{
protected:
    QXInstancePreparerTest()
    {
        // Textures listen for device loss on the bus.
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // The bus is set through a static function, so it outlasts the fixture unless it is
        // cleared. It has to be in place before the first texture is made, and the destructor sets
        // it back to null before mBus is destroyed.
        IZKUMessageHandler::setMessageManager(&mBus);
        mResources.resources[{u"models/animal", kResourceTypeRenderModel}] = mModel;
        MapPtr const space = morphSpaceFile({group("Body", {target("Wide", {section({{0, {1, 0, 0}}})})})});
        // The space has one group, Body, with one target, Wide. It is registered under the same
        // name that animal() stores as its morph data; if the two names differed, the morph space
        // would not be found.
        ZKURefCountedPtr<IZKRMorphSpace> const made =
            ZKRMorphSpaceFactory().create(ZKUResourceName(u"animals/space.pmp"), *space);
        mResources.resources[{u"animals/space.pmp", kResourceTypeMorphSpace}] = made.get();
    }

    // An animal's instance data: model, morph data and part selections, and a coat of one fill.
    static MapPtr animal(unsigned int guid)
    {
        MapPtr map = with(::newMap(), kModelNameToken, ZKUResourceName(u"models/animal"));
        map = with(map, kMorphDataToken, ZKUnicodeString(u"animals/space.pmp"));
        map = withMaps(map, kAnimalPartSelectionListToken, {::newMap()});
        MapPtr const fill = with(with(::newMap(), kTextureGenOpNameToken, ZKStringToken("ColorFill")),
                                 kColorFillToken, ZKUVector3(0.5f, 0.25f, 0.0f));
        map = withMaps(
            map, kTextureGenDescsToken,
            {withMaps(with(::newMap(), kNameToken, ZKStringToken("Default")), kTextureGenOpsToken, {fill})});
        // GUID 0 leaves the property out altogether, so animal(0) stands for data that has no
        // GUID, not for data that holds a zero.
        return guid != 0 ? with(map, kGUIDToken, guid) : map;
    }

    ~QXInstancePreparerTest() override
    {
        // Members are destroyed only after this body has run, when the message manager is already
        // null. The cache is therefore emptied here by hand, while the textures that listen on the
        // bus can still reach it.
        mCache.clear();
        mTextureUpdater.names.clear();
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // Runs both preparers over the same instance data, and both fill mCache. Tests that concern
    // only one of them call it directly, so the other adds nothing to the cache.
    void prepare(IZKPropertyMap const& instance)
    {
        mTextures.prepare(instance);
        mModels.prepare(instance);
    }

    // Declared first and so destroyed last of these members, after the cache and the preparers
    // that may still hold listeners. The two preparers come at the end because they are built from
    // the members above them.
    ZKUMessageManager mBus;
    ZKURefCountedPtr<FakeModel> mModel{new FakeModel(u"models/animal")};
    NamedResources mResources;
    QXEntityInstanceGraphicsCache mCache;
    FakeAttachments mAttachments;
    FakePartSelectionLoader mLoader;
    FakeDescUpdater mDescUpdater;
    FakeTextureUpdater mTextureUpdater;
    RALDeviceWii mDevice{nullptr};
    QXModelInstancePreparer mModels{mCache, mResources, mLoader, mAttachments};
    QXTextureInstancePreparer mTextures{mResources, mDevice, mCache, mDescUpdater, mTextureUpdater};
};

TEST_F(QXInstancePreparerTest, AnAnimalGetsAClonedModelItsMorphAndItsCoat)
{
    MapPtr const instance = animal(7);
    prepare(*instance);
    auto const* const model = dynamic_cast<FakeModel const*>(mCache.getModel(7).get());
    ASSERT_NE(model, nullptr);
    // The loaded model is shared by name, so the instance must get a clone of it and not mModel
    // itself.
    EXPECT_EQ(model->clonedFrom, mModel.get());
    ASSERT_NE(mCache.getMorphDesc(7), nullptr);
    EXPECT_EQ(mCache.getMorphDesc(7)->getNumWeightedMorphTargets(), 1u);
    EXPECT_NE(model->source->getName(), ZKStringToken()); // the morphable source over the original
    QXEntityInstanceTexturesInfo const* const coat = mCache.getTexture(7);
    ASSERT_NE(coat, nullptr);
    ASSERT_EQ(coat->getNumberTextures(), 1u);
    // The descriptions built by animal() give no size, so 256 is the width that comes out when
    // none is stated.
    EXPECT_EQ(coat->getTexture(0)->getRalInfo().width, 256u);
    EXPECT_EQ(mTextureUpdater.names.front(), ZKStringToken("Default"));
    EXPECT_TRUE(mTextureUpdater.converted);
    // Without "EditorLayoutData" the descriptions are used as stored.
    EXPECT_EQ(mDescUpdater.updated, nullptr);

    // A second instance of the GUID replaces the first.
    prepare(*animal(7));
    EXPECT_EQ(mCache.getModelCount(), 1u);
    EXPECT_NE(mCache.getModel(7).get(), model);
}

TEST_F(QXInstancePreparerTest, MissingPiecesAreLeftOut)
{
    // The first row starts from an empty map; the others take the complete animal and spoil or
    // remove one input. The flag cached says whether a model is expected under GUID 3, morphed
    // whether a morph description is. No row expects a description, but four still expect the
    // model.
    struct Case
    {
        char const* what;
        MapPtr instance;
        bool cached;
        bool morphed;
    } const cases[] = {
        {"no model name, no attachments", with(::newMap(), kGUIDToken, 3u), false, false},
        {"a model that does not load", with(animal(3), kModelNameToken, ZKUResourceName(u"models/none")),
         false, false},
        {"baked morphs", with(animal(3), kDoBakeMorphedVerticesToken, true), true, false},
        {"no part selections",
         []
         {
             // Each call to animal() builds a new map, so removing a property here does not change
             // the data of another row.
             MapPtr m = animal(3);
             m->removeProperty(kAnimalPartSelectionListToken);
             return m;
         }(),
         true, false},
        {"no morph data",
         []
         {
             MapPtr m = animal(3);
             m->removeProperty(kMorphDataToken);
             return m;
         }(),
         true, false},
        {"morph data that does not load",
         with(animal(3), kMorphDataToken, ZKUnicodeString(u"../../etc/passwd")), true, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All rows use GUID 3, so without this a model left by one row would satisfy or spoil the
        // check of the next.
        mCache.clear();
        mModels.prepare(*c.instance);
        EXPECT_EQ(mCache.getModel(3) != nullptr, c.cached);
        EXPECT_EQ(mCache.getMorphDesc(3) != nullptr, c.morphed);
    }
    // A loader that fails leaves the description out; the model is still cached.
    mLoader.succeed = false;
    mModels.prepare(*animal(3));
    EXPECT_NE(mCache.getModel(3), nullptr);
    EXPECT_EQ(mCache.getMorphDesc(3), nullptr);
}

TEST_F(QXInstancePreparerTest, AttachmentModelsComeFirstAndWithoutAGuidNothingIsGenerated)
{
    // A different object from mModel, so the pointer check at the end tells which of the two
    // sources was used.
    ZKURefCountedPtr<FakeModel> const withAttachments(new FakeModel(u"attached"));
    mAttachments.model = withAttachments;
    prepare(*animal(0));
    EXPECT_EQ(mCache.getModelCount(), 0u); // the invalid GUID is no instance
    EXPECT_EQ(mCache.getTextureTotal(), 0u);
    EXPECT_TRUE(mTextureUpdater.names.empty());
    prepare(*animal(4));
    // The data also names models/animal, which would load, yet the attachment model wins. It is
    // cached as the same object, not as a clone.
    EXPECT_EQ(mCache.getModel(4).get(), withAttachments.get());
}

TEST_F(QXInstancePreparerTest, DescriptionsAreUpdatedInPlaceWithSelectionsAndEditorData)
{
    MapPtr const instance = with(animal(9), kEditorLayoutDataToken, ZKUResourceName(u"Animals/Layout.pmp"));
    mTextures.prepare(*instance);
    ASSERT_EQ(mDescUpdater.layouts.size(), 1u);
    EXPECT_EQ(mDescUpdater.layouts[0], ZKUResourceName(u"Animals/Layout.pmp"));
    // Compares addresses, not contents: the updater must receive the instance's own vector of
    // descriptions, so that its changes are seen by whoever reads the instance afterwards.
    EXPECT_EQ(mDescUpdater.updated, instance->getPropertyVector(kTextureGenDescsToken).get());
    ASSERT_NE(mCache.getTexture(9), nullptr);
    EXPECT_EQ(mCache.getTexture(9)->getNumberTextures(), 1u);

    // Without descriptions nothing is asked of the cache.
    MapPtr const bare = with(::newMap(), kGUIDToken, 10u);
    // This map has a valid GUID but no descriptions, so the missing texture entry comes from the
    // descriptions alone.
    mTextures.prepare(*bare);
    EXPECT_EQ(mCache.getTexture(10), nullptr);
}

TEST(QXLetterboxGeometryControllerTest, ResetOnAFreshControllerChangesNothing)
{
    ZKUMessageManager bus;
    TestEntityMgr entities(bus);
    QXLetterboxGeometryController controller(entities, bus);
    EXPECT_EQ(&controller.getEntityMgr(), &entities);
    for (int bar : {0, 1})
    {
        EXPECT_TRUE(controller.getBar(bar).isNull());
        EXPECT_FALSE(controller.getFlag(bar));
    }
    // getFlag returns a reference, so the test can write through it. This gives reset() something
    // to clear; on a fresh controller both flags are false already.
    controller.getFlag(1) = true;
    controller.reset();
    // The second call finds the state already cleared and must leave it so, which makes reset()
    // harmless to repeat.
    controller.reset();
    for (int bar : {0, 1})
    {
        EXPECT_TRUE(controller.getBar(bar).isNull());
        EXPECT_FALSE(controller.getFlag(bar));
    }
}
} // namespace
