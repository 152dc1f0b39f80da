/*
 * Exercises the material itself: its value block, texture slots, sorting, cloning and mode
 * callback. Each test describes a fake device effect, wraps it in a ZKREffect through effect() and
 * puts a material on top with material(). The material takes its layout and default values from
 * that effect, so the order and sizes of the param calls decide the handles and the block size
 * checked later. Materials built on one effect share it but own separate blocks.
 */
#include "render/material/ZKRMaterial.h"

#include "FakeRALEffect.h"
#include "core/file/ZKUMemSeeker.h"
#include "core/math/ZKUTransform.h"
#include "render/StartedRendererTest.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/material/ZKRDefaultMaterial.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "resource/TextureTestSupport.h"
#include "support/NullResourceManager.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Serves one translator, or none, for every translator name.
class TranslatorServer : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        // Only the translator type is served; a request for any other type gets null, as does a
        // translator request once the member has been cleared.
        return type == kResourceTypeMatT ? translator : nullptr;
    }
    ZKURefCountedPtr<IZKUResource> translator{
        new ZKRMaterialTranslator(ZKUResourceName(u"Effects/ParamTrans.trn"))};
};

class ZKRMaterialTest : public StartedRendererTest
{
protected:
    ZKRMaterialTest() { start(); }

    // An effect over a device effect of the given layout, flags and translator.
    ZKURefCountedPtr<ZKREffect> effect(FakeRALEffect* device, bool withTranslator = true)
    {
        ZKURefCountedPtr<ZKREffect> made(new ZKREffect(ZKUResourceName(u"effects/material.xml")));
        // The device must hold the fake before init runs, because init obtains the device effect
        // from it. The file is empty since the layout comes from the fake. The resource server is
        // local, so it serves only while init runs.
        mpDevice->effect = device;
        ZKUMemSeeker file(nullptr, 0);
        TranslatorServer resources;
        if (!withTranslator)
        {
            resources.translator = nullptr;
        }
        made->init(*mpDevice, file, eFXQuality{2}, resources);
        return made;
    }
    // The third argument of param fills each byte of the default: 2 makes every byte of Diffuse
    // 0x02, and 1 makes AlphaBlendEnable a non-zero word. The two parameters together take 16 + 4
    // = 20 bytes.
    FakeRALEffect* lit(unsigned char alphaBlend = 0)
    {
        FakeRALEffect* device = new FakeRALEffect(mLog);
        device->param("Diffuse", 16, 2)
            .param("AlphaBlendEnable", 4, alphaBlend)
            .texture("texture0")
            .texture("DiffuseMap");
        return device;
    }
    ZKURefCountedPtr<ZKRMaterial> material(ZKURefCountedPtr<ZKREffect> const& on)
    {
        ZKURefCountedPtr<ZKRMaterial> made(
            new ZKRMaterial(ZKUResourceName(u"materials/test.zkmat"), mTime, mUpdateables));
        made->setEffect(on);
        return made;
    }
    // Reads at most 16 bytes. getValue sets out.size to the size of the parameter, and the result
    // shrinks to that many floats, so a 4-byte parameter gives a vector of one. The semantic must
    // exist in the material.
    static std::vector<float> floats(IZKRMaterial const& material, char const* semantic)
    {
        std::vector<float> values(4, -1.0f);
        ZKRMaterialParamValue out{values.data(), 16};
        material.getParam(RALEffectSemantic(semantic))->getValue(out);
        values.resize(out.size / sizeof(float));
        return values;
    }
    // The size passed on is four bytes for each float, so the number of values has to match the
    // parameter.
    static void set(IZKRMaterial& material, char const* semantic, std::vector<float> const& values)
    {
        material.getParam(RALEffectSemantic(semantic))
            ->setValue(
                ZKRMaterialParamConstValue{values.data(), static_cast<unsigned int>(values.size() * 4)});
    }

    Log mLog;
    ZKUpdateablesSet mUpdateables;
};

TEST_F(ZKRMaterialTest, AlphaBlendOrTheEffectsFlagSortsByDistanceAndPolygonSortNeedsIt)
{
    struct Case
    {
        bool alphaParam;
        unsigned char alphaBlend;
        bool alphaSort;
        bool polygonSort;
        bool byDistance;
        bool byPolygon;
    };
    // The polygon flag alone sorts nothing, as the first and fourth cases show. Blending sorts by
    // distance in the second and the AlphaSort flag does so without blending in the third. Only
    // the last has both blending and the polygon flag, and so sorts by polygon as well.
    for (Case const& c : {Case{false, 0, false, true, false, false}, Case{true, 1, false, false, true, false},
                          Case{true, 0, true, false, true, false}, Case{true, 0, false, true, false, false},
                          Case{true, 1, false, true, true, true}})
    {
        FakeRALEffect* device = new FakeRALEffect(mLog);
        device->param("Diffuse", 16);
        if (c.alphaParam)
        {
            device->param("AlphaBlendEnable", 4, c.alphaBlend);
        }
        device->flags = {{"AlphaSort", c.alphaSort}, {"PolygonAlphaSort", c.polygonSort}};
        ZKURefCountedPtr<ZKRMaterial> const made = material(effect(device));
        EXPECT_EQ(made->getSortByDistance(), c.byDistance) << c.alphaParam << c.alphaSort << c.polygonSort;
        EXPECT_EQ(made->getSortByPolygonDistance(), c.byPolygon);
        // Alpha follows the blend value alone; the AlphaSort flag does not make a material count
        // as transparent.
        EXPECT_EQ(made->hasAlpha(), c.alphaBlend != 0);
    }
}

TEST_F(ZKRMaterialTest, ParametersFollowTheEffectAndTheTranslatorAndAMissingTranslatorGivesNone)
{
    ZKURefCountedPtr<ZKRMaterial> const made = material(effect(lit()));
    EXPECT_EQ(made->numParams(), 2u);
    EXPECT_EQ(made->getParamHandle(RALEffectSemantic("diffuse")),
              made->getParamHandle(RALEffectSemantic("DIFFUSE")));
    EXPECT_EQ(made->getParam(RALEffectSemantic("Specular")), nullptr);
    // Handles run from 0 to 1 here, so 2 is the first one past the end and must give null.
    EXPECT_EQ(made->getParamByHandle(2), nullptr);
    std::vector<float> defaults(4);
    // Builds the floats that the fake's fill byte produces, so the comparison does not depend on
    // what number those bytes represent.
    std::memset(defaults.data(), 2, 16);
    EXPECT_EQ(floats(*made, "Diffuse"), defaults) << "starts from the effect's defaults";
    EXPECT_EQ(made->getResourceSize(), 20u);

    ZKURefCountedPtr<ZKRMaterial> const bare = material(effect(lit(), false));
    EXPECT_EQ(bare->numParams(), 0u);
    EXPECT_EQ(bare->getResourceSize(), 20u) << "the block is there all the same";
    EXPECT_FALSE(bare->noRender());

    // A material that never got an effect must still answer these calls: it asks not to be drawn,
    // refuses callbacks and has no textures.
    ZKRMaterial none(ZKUResourceName(u"materials/none.zkmat"), mTime, mUpdateables);
    EXPECT_TRUE(none.noRender());
    EXPECT_FALSE(
        none.applyCallbackToMaterial(mRenderer->getGlobalCallbackManager().getGlobalCallbacks(), nullptr));
    EXPECT_EQ(none.numTextures(), 0u);
}

TEST_F(ZKRMaterialTest, ACloneSharesEffectAndTexturesButOwnsItsValues)
{
    ZKURefCountedPtr<ZKRMaterial> const source = material(effect(lit()));
    ZKURefCountedPtr<IZKRTexture> const texture(new PixelTexture(2, 2));
    ASSERT_TRUE(source->setTextureParam(1, texture.get()));
    set(*source, "Diffuse", {1, 2, 3, 4});

    ZKURefCountedPtr<IZKRMaterial> const copy = source->clone();
    EXPECT_EQ(copy->getEffect(), source->getEffect());
    EXPECT_EQ(copy->getTexture(1), texture.get());
    EXPECT_EQ(floats(*copy, "Diffuse"), (std::vector<float>{1, 2, 3, 4}));
    set(*copy, "Diffuse", {5, 6, 7, 8});
    // Writing to the copy must not reach the source, which proves that the values were duplicated
    // when cloning and are not shared.
    EXPECT_EQ(floats(*source, "Diffuse"), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(floats(*copy, "Diffuse"), (std::vector<float>{5, 6, 7, 8}));
    // Each material gets its own sequence, so a clone can be told from its source even with equal
    // values.
    EXPECT_NE(copy->getSequence(), source->getSequence());
}

TEST_F(ZKRMaterialTest, TextureSlotsRefuseBadHandlesAndReachTheEffectWithTheBlock)
{
    ZKURefCountedPtr<ZKRMaterial> const made = material(effect(lit()));
    auto* texture = new PixelTexture(2, 2);
    ZKURefCountedPtr<IZKRTexture> const held(texture);
    // The effect has two texture slots, so 2 is the first handle out of range. Both bad handles
    // must be refused on writing and give null on reading.
    for (unsigned int bad : {IZKRMaterial::kNoHandle, 2u})
    {
        EXPECT_FALSE(made->setTextureParam(bad, texture));
        EXPECT_EQ(made->getTexture(bad), nullptr);
    }
    EXPECT_EQ(made->getTexture(0), nullptr) << "never set";
    EXPECT_EQ(made->getTextureHandle("DIFFUSEMAP"), 1u);
    EXPECT_EQ(made->getTextureHandle("NormalMap"), IZKRMaterial::kNoHandle);
    ASSERT_TRUE(made->setTextureParam(made->getTextureHandle("DiffuseMap"), texture));

    set(*made, "Diffuse", {0.5f, 0.5f, 0.5f, 1});
    // Setting a value changes only the material's block; this call hands the block and the
    // textures to the device effect.
    made->pushParamsToEffect();
    auto& device = static_cast<FakeRALEffect&>(*made->getEffect()->getRALEffect());
    ASSERT_EQ(device.applied.size(), 20u);
    float diffuse[4];
    // Diffuse was declared first and so starts at offset 0 of the applied bytes. Copying them out
    // avoids reading floats through a byte pointer.
    std::memcpy(diffuse, device.applied.data(), 16);
    EXPECT_EQ(diffuse[3], 1.0f);
    EXPECT_EQ(device.textureAt(0).bound, nullptr) << "an empty slot is cleared";
    EXPECT_EQ(device.textureAt(1).bound, static_cast<IRALTexture*>(texture));
}

TEST_F(ZKRMaterialTest, ModeCallbackOnlyForAlphaAndPriorityOnlyWithItsParameter)
{
    // The first request comes while blending is off, and that answer is kept after alpha is
    // switched on. A material must therefore have its alpha set before its mode callback is first
    // asked for.
    ZKURefCountedPtr<ZKRMaterial> const opaque = material(effect(lit(0)));
    EXPECT_EQ(opaque->getModeCB(mIds), nullptr);
    set(*opaque, "AlphaBlendEnable", {1});
    EXPECT_TRUE(opaque->hasAlpha());
    EXPECT_EQ(opaque->getModeCB(mIds), nullptr) << "decided once, on the first request";
    ZKURefCountedPtr<ZKRMaterial> const glass = material(effect(lit(1)));
    ZKRMaterialModeCB* const callback = glass->getModeCB(mIds);
    EXPECT_NE(callback, nullptr);
    EXPECT_EQ(glass->getModeCB(mIds), callback);

    opaque->setSortPriority(5.0f);
    EXPECT_EQ(opaque->getSortPriority(), 0.0f) << "its effect has no SortPriority";
    FakeRALEffect* prioritised = lit();
    prioritised->param("SortPriority", 4);
    ZKURefCountedPtr<ZKRMaterial> const ordered = material(effect(prioritised));
    ordered->setSortPriority(5.0f);
    EXPECT_EQ(ordered->getSortPriority(), 5.0f);

    // Storing under handle 2 leaves the lower handles empty, so 1 gives null just as 7, beyond the
    // stored range, does.
    opaque->setModeMaterial(2, glass.get());
    EXPECT_EQ(opaque->getModeMaterial(2), glass);
    EXPECT_EQ(opaque->getModeMaterial(1), nullptr);
    EXPECT_EQ(opaque->getModeMaterial(7), nullptr);
    EXPECT_EQ(opaque->getSubMaterial(0), opaque.get());
    EXPECT_EQ(opaque->getSubMaterialSlotIndex(0), 1u);
}

TEST_F(ZKRMaterialTest, DeepCopyCopiesTheWholeBlockOnlyBetweenBlocksOfOneSize)
{
    // Adds 16 bytes to the usual 20, so the blocks are 36 and 20 bytes long and cannot be copied
    // as a whole.
    FakeRALEffect* longer = lit();
    longer->param("Extra", 16, 9);
    ZKURefCountedPtr<ZKRMaterial> const small = material(effect(lit()));
    ZKURefCountedPtr<ZKRMaterial> const sibling = material(small->getEffect());
    ZKURefCountedPtr<ZKRMaterial> const large = material(effect(longer));
    set(*large, "Diffuse", {1, 2, 3, 4});
    set(*large, "AlphaBlendEnable", {1});

    // deepCopy belongs to the concrete parameter type, hence the cast. The parameter must exist,
    // as the pointer is dereferenced unchecked.
    auto param = [](IZKRMaterial& m, char const* s) -> ZKRMaterialParam&
    { return static_cast<ZKRMaterialParam&>(*m.getParam(RALEffectSemantic(s))); };
    param(*small, "Diffuse").deepCopy(param(*large, "Diffuse"));
    EXPECT_EQ(floats(*small, "Diffuse"), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_FALSE(small->hasAlpha()) << "only the one value came over";

    // The sibling is built on the same effect, so both blocks have one layout and one size.
    param(*sibling, "Diffuse").deepCopy(param(*small, "Diffuse"));
    EXPECT_EQ(floats(*sibling, "Diffuse"), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(ZKRMaterialTest, TheDefaultMaterialIsHeldUntilCleared)
{
    ZKURefCountedPtr<ZKRMaterial> const made = material(effect(lit()));
    ZKRDefaultMaterial::set(made.get());
    EXPECT_EQ(ZKRDefaultMaterial::get(), made.get());
    // One reference is held by made and one by the default. The default is reached through static
    // calls and outlives a test unless cleared, so clear() must run before the fixture goes.
    EXPECT_EQ(made->getRefCount(), 2);
    ZKRDefaultMaterial::clear();
    EXPECT_EQ(ZKRDefaultMaterial::get(), nullptr);
    EXPECT_EQ(made->getRefCount(), 1);
}
} // namespace
