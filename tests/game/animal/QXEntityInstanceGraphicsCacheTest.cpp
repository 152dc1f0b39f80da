// An animal instance's own graphics: its textures filed by material name, the texture swap that
// puts them into copies of its model's materials, and the cache that holds model and textures by
// GUID and gives them to the entity model creator.
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/animal/QXEntityInstanceTextureSwap.h"
#include "game/animal/QXEntityInstanceTexturesInfo.h"

#include "core/message/ZKUMessageManager.h"
#include "entity/ZKEntity.h"
#include "entity/render/ViewFakes.h"
#include "render/model/MorphMaps.h"
#include "render/model/ZKRMorphDesc.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
ZKURefCountedPtr<ZKRTexture> coatTexture(char16_t const* name)
{
    return ZKURefCountedPtr<ZKRTexture>(new ZKRTexture(ZKUResourceName(name)));
}

// Textures listen for device loss on the bus.
class QXEntityInstanceGraphicsTest : public ::testing::Test
{
protected:
    QXEntityInstanceGraphicsTest() { IZKUMessageHandler::setMessageManager(&mBus); }
    ~QXEntityInstanceGraphicsTest() override { IZKUMessageHandler::setMessageManager(nullptr); }

    ZKUMessageManager mBus;
};

// A material of that name, with a colour texture slot when asked ("DiffuseMap", or "texture0" as
// the game's effects name it, after another slot), whose copies are counted.
class CoatMaterial : public FakeMaterial
{
public:
    CoatMaterial(char16_t const* name, char const* diffuse, int* clones, bool cloneFails = false)
        : FakeMaterial(ZKUResourceName(name)), mClones(clones), mCloneFails(cloneFails), mDiffuse(diffuse)
    {
        addTexture("ShadowRampMap");
        if (diffuse != nullptr)
        {
            addTexture(diffuse);
        }
    }
    ZKURefCountedPtr<IZKRMaterial> clone() const override
    {
        ++*mClones;
        return mCloneFails ? nullptr
                           : ZKURefCountedPtr<IZKRMaterial>(
                                 new CoatMaterial(getResourceName().getStr().c_str(), mDiffuse, mClones));
    }
    IZKRTexture const* diffuse() const
    {
        return mDiffuse ? getTexture(getTextureHandle(ZKString(mDiffuse))) : nullptr;
    }
    IZKRTexture const* other() const { return getTexture(0); }

private:
    int* mClones;
    bool mCloneFails;
    char const* mDiffuse;
};

// Runs a material operation over its materials, as a model does.
class SwappingModel : public RecordingModel
{
public:
    void runMaterialOp(IZKRMaterialOp& op) override
    {
        for (auto& material : materials)
        {
            material = op.operate(material);
        }
    }
};

ZKURefCountedPtr<ZKEntity> entityWithGUID(unsigned int guid)
{
    MapPtr const map = newMap();
    if (guid != 0)
    {
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
    }
    return ZKURefCountedPtr<ZKEntity>(new ZKEntity(map));
}

TEST_F(QXEntityInstanceGraphicsTest, MaterialsFindTheirTextureByNameElseTheDefault)
{
    QXEntityInstanceTexturesInfo info;
    EXPECT_EQ(info.findTexture(ZKUResourceName(u"models/animal/coat.zkmat")), nullptr); // nothing yet

    ZKURefCountedPtr<ZKRTexture> const coat = coatTexture(u"coat");
    ZKURefCountedPtr<ZKRTexture> const collar = coatTexture(u"collar");
    ZKURefCountedPtr<ZKRTexture> const eyes = coatTexture(u"eyes");
    info.addTexture(collar, {ZKUResourceName(u"models/animal/collar")});
    info.addTexture(coat, {ZKUResourceName(u"models/animal/coat"), ZKUResourceName(u"models/animal/mane")});
    info.setDefaultTextureIndex(1);
    std::u16string const longName(300, u'x');
    struct Case
    {
        std::u16string material;
        ZKRTexture* expected;
    } const cases[] = {
        {u"models/animal/collar.zkmat", collar.get()},   // the extension is not part of the filed name
        {u"models/animal/mane", coat.get()},             // a name without it is looked up whole
        {u"models/animal/coat.zkmat.zkmat", coat.get()}, // cut at the first extension
        {u"models/animal/hoof.zkmat", coat.get()},       // nothing filed: the default
        {longName + u".zkmat", coat.get()},              // an over-long name matches nothing
        {u"models/animal/COAT.zkmat", coat.get()},       // names are case-sensitive
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(info.findTexture(ZKUResourceName(c.material.c_str())).get(), c.expected)
            << std::string(c.material.begin(), c.material.end());
    }

    // A second texture under a filed name replaces the first there; the list keeps both.
    info.addTexture(eyes, {ZKUResourceName(u"models/animal/collar")});
    EXPECT_EQ(info.findTexture(ZKUResourceName(u"models/animal/collar.zkmat")), eyes);
    EXPECT_EQ(info.getNumberTextures(), 3u);
    EXPECT_EQ(info.getTexture(0), collar);
}

TEST_F(QXEntityInstanceGraphicsTest, OnlyMaterialsWithAColourTextureAreCopiedAndGetTheInstanceTexture)
{
    QXEntityInstanceTexturesInfo info;
    ZKURefCountedPtr<ZKRTexture> const coat = coatTexture(u"coat");
    info.addTexture(coat, {ZKUResourceName(u"models/animal/coat")});
    QXEntityInstanceTextureSwap swap(info);
    int clones = 0;

    ZKURefCountedPtr<CoatMaterial> shared;
    for (char const* slot : {"DiffuseMap", "texture0"})
    {
        SCOPED_TRACE(slot);
        shared = new CoatMaterial(u"models/animal/coat.zkmat", slot, &clones);
        ZKURefCountedPtr<IZKRMaterial> const swapped = swap.operate(shared);
        ASSERT_NE(swapped, nullptr);
        EXPECT_NE(swapped.get(), shared.get());
        EXPECT_EQ(static_cast<CoatMaterial const&>(*swapped).diffuse(), coat.get());
        EXPECT_EQ(static_cast<CoatMaterial const&>(*swapped).other(), nullptr);
        EXPECT_EQ(shared->diffuse(), nullptr); // the resource stays as it is for other animals
    }

    struct Case
    {
        char const* what;
        ZKURefCountedPtr<IZKRMaterial> material;
        int clones;
    } const cases[] = {
        {"no colour texture", new CoatMaterial(u"models/animal/coat.zkmat", nullptr, &clones), 0},
        {"a copy that fails", new CoatMaterial(u"models/animal/coat.zkmat", "DiffuseMap", &clones, true), 1},
        {"no material", nullptr, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        clones = 0;
        EXPECT_EQ(swap.operate(c.material), c.material);
        EXPECT_EQ(clones, c.clones);
    }

    // Without any texture the instance changes no material.
    QXEntityInstanceTexturesInfo const empty;
    QXEntityInstanceTextureSwap emptySwap(empty);
    EXPECT_EQ(emptySwap.operate(shared), shared);
}

class QXEntityInstanceGraphicsCacheTest : public QXEntityInstanceGraphicsTest
{
protected:
    // A model entry for the GUID, with a morph description owned by the model, as the morph
    // preparer leaves it.
    ZKURefCountedPtr<SwappingModel> save(unsigned int guid)
    {
        ZKURefCountedPtr<SwappingModel> const model(new SwappingModel());
        mDescs.emplace_back(new ZKRMorphDesc());
        mCache.saveModel(guid, model, mDescs.back().get());
        return model;
    }

    QXEntityInstanceGraphicsCache mCache;
    std::vector<std::unique_ptr<ZKRMorphDesc>> mDescs;
};

TEST_F(QXEntityInstanceGraphicsCacheTest, AnEntityWithACachedGUIDGetsThatVeryModelWithItsTextures)
{
    ZKURefCountedPtr<SwappingModel> const first = save(5);
    ZKURefCountedPtr<SwappingModel> const second = save(5);
    EXPECT_EQ(mCache.getModelCount(), 1u);
    EXPECT_EQ(mCache.getMorphDesc(5), mDescs.back().get());
    EXPECT_EQ(first->getRefCount(), 1); // the cache let the first go
    ZKURefCountedPtr<ZKEntity> const entity = entityWithGUID(5);
    EXPECT_EQ(mCache.getModelOverride(*entity).get(), second.get());

    EXPECT_EQ(mCache.getTexture(5, false), nullptr);
    EXPECT_EQ(mCache.getTextureTotal(), 0u);
    QXEntityInstanceTexturesInfo* const textures = mCache.getTexture(5, true);
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(mCache.getTexture(5, true), textures);

    int clones = 0;
    second->materials = {
        ZKURefCountedPtr<IZKRMaterial>(new CoatMaterial(u"models/animal/coat", "texture0", &clones))};
    mCache.modifyModelForEntity(*entity, second, true);
    EXPECT_EQ(clones, 0); // no texture yet: no swap

    ZKURefCountedPtr<ZKRTexture> const coat = coatTexture(u"coat");
    textures->addTexture(coat, {});
    mCache.modifyModelForEntity(*entity, second, true);
    EXPECT_EQ(clones, 1);
    EXPECT_EQ(static_cast<CoatMaterial const&>(*second->materials[0]).diffuse(), coat.get());
    EXPECT_EQ(mCache.getTextureTotal(), 1u);
}

TEST_F(QXEntityInstanceGraphicsCacheTest, EntitiesWithoutACachedModelGetNothing)
{
    save(5);
    mCache.saveModel(6, nullptr, nullptr);
    mCache.saveModel(0, new SwappingModel(), nullptr); // the invalid GUID is never stored
    mCache.getTexture(5, true)->addTexture(coatTexture(u"coat"), {});
    EXPECT_EQ(mCache.getTexture(0, true), nullptr);
    for (unsigned int guid : {0u, 6u, 7u})
    {
        SCOPED_TRACE(guid);
        EXPECT_EQ(mCache.getModelOverride(*entityWithGUID(guid)), nullptr);
    }
    int clones = 0;
    ZKURefCountedPtr<SwappingModel> const model(new SwappingModel());
    model->materials = {ZKURefCountedPtr<IZKRMaterial>(new CoatMaterial(u"coat", "texture0", &clones))};
    mCache.modifyModelForEntity(*entityWithGUID(0), model, true);
    EXPECT_EQ(clones, 0);

    mCache.clear();
    EXPECT_EQ(mCache.getModelOverride(*entityWithGUID(5)), nullptr);
    EXPECT_EQ(mCache.getMorphDesc(5), nullptr);
    EXPECT_EQ(mCache.getTexture(5, false), nullptr);
    EXPECT_EQ(mCache.getModelCount(), 0u);
}
} // namespace
