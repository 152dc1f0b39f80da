#include "render/device/RALEffectWii.h"

#include "render/device/RALDeviceWii.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/RALTextureWii.h"
#include "render/device/SemanticInterpreterGeneric.h"
#include "render/device/effect/RALStringToEnumConverterWii.h"

#include "support/MemoryManagerUse.h"

#include "console/GXState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
RALTextureInfo rgba8(unsigned int size)
{
    RALTextureInfo info;
    // Tests ask for 8 by 8 texels with a single level, enough for a texture that only has to be
    // bound.
    info.width = size;
    info.height = size;
    info.mipCount = 1;
    info.surfaceFormat = kRALSurfaceFormat_RGBA8;
    return info;
}

// Appends its letter to a log at every commit.
class LoggingInterpreter : public ISemanticInterpreter
{
public:
    LoggingInterpreter(StringToEnumConverter const& converter, float priority, char letter, std::string& log)
        : ISemanticInterpreter(converter), mLetter(letter), mLog(log)
    {
        // The priority is set once, before the interpreter is added, since the effect orders its
        // interpreters by it.
        setPriority(priority);
    }
    void interpretSemantic(RALGraphicsParametersWii&) override { mLog += mLetter; }
    void readSemanticInterpretationData(ZKUXMLNode const*) override {}

private:
    char mLetter;
    // Held by reference, so the string has to outlive the last commit that runs this interpreter.
    std::string& mLog;
};

class RALEffectWiiTest : public ::testing::Test
{
protected:
    void SetUp() override { GXStandInReset(); }

    void addParam(char const* semantic, unsigned int offset, unsigned int size)
    {
        // The raw pointer is handed to the effect; the test neither keeps nor deletes it.
        mEffect.addParamInfo(new RALEffectParamInfoWii(semantic, offset, size));
    }
    // A texture of the device, ready to bind.
    std::unique_ptr<RALTextureWii> texture()
    {
        // The caller owns the result. In the tests it is a local, so it dies before the fixture's
        // effect and device do.
        auto made = std::make_unique<RALTextureWii>();
        EXPECT_TRUE(made->init(mDevice, rgba8(8)));
        return made;
    }

    RALStringToEnumConverterWii mConverter;
    RALDeviceWii mDevice{nullptr};
    // Built on mDevice, so it is declared after it and destroyed before it.
    RALEffectWii mEffect{mDevice};
};

// The two kinds of lookup settle duplicates differently. Among parameters the later one wins:
// DIFFUSECOLOR at index 2 with offset 20 hides DiffuseColor at offset 0. Among texture slots the
// first one wins: index 0, which uses texture map 1, hides the slot for map 2.
TEST_F(RALEffectWiiTest, LookupsIgnoreLetterCaseAndFindTheLaterOfTwoParameters)
{
    mEffect.setBlockSize(40);
    addParam("DiffuseColor", 0, 16);
    addParam("Alpha", 16, 4);
    addParam("DIFFUSECOLOR", 20, 16);
    EXPECT_EQ(mEffect.getNumParams(), 3u);
    // No lookup here can yield 99, so the check for 2 proves that the index was written.
    unsigned int index = 99;
    RALEffectParamInfo const* found = mEffect.getParamInfo(RALEffectSemantic("diffusecolor"), &index);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(found->getOffset(), 20u);
    EXPECT_EQ(mEffect.getParamInfo(RALEffectSemantic("specular"), &index), nullptr);

    mEffect.addTextureInfo("DiffuseMap", ZKUnicodeStringToken(), 1);
    mEffect.addTextureInfo("diffusemap", ZKUnicodeStringToken(), 2);
    RALEffectTextureInfo const* slot = mEffect.getTextureInfo(RALEffectSemantic("DIFFUSEMAP"), &index);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(slot->getIndex(), 1u);
    EXPECT_EQ(static_cast<RALEffectTextureInfoWii const*>(slot)->getTexMap(), GX_TEXMAP1);
    EXPECT_EQ(mEffect.getTextureInfo(RALEffectSemantic("NormalMap"), nullptr), nullptr);
}

TEST_F(RALEffectWiiTest, AnswersEveryQualityWithOnePassAndTheDefaults)
{
    // Starts as true, so that the call has to write false for the check below to pass.
    bool invalid = true;
    EXPECT_TRUE(mEffect.setQuality(eFXQuality(2), invalid));
    EXPECT_FALSE(invalid);
    EXPECT_EQ(mEffect.begin(), 1u);
    // Neither flag is known to the effect, so the answer is the default passed in, once true and
    // once false.
    EXPECT_TRUE(mEffect.queryFlag("AlphaSort", true));
    EXPECT_FALSE(mEffect.queryFlag("PolygonAlphaSort", false));
    EXPECT_EQ(mEffect.getParamTranslatorName(), ZKUnicodeStringToken(u"Effects/ParamTrans.trn"));
}

TEST_F(RALEffectWiiTest, ApplyParamsCopiesNoMoreThanTheEnginesShorterBlock)
{
    // A semantic without an info still takes the block's last four bytes.
    mEffect.setBlockSize(40);
    addParam("A", 0, 16);
    // The two parameters cover bytes 0 to 35, four short of the block size of 40.
    addParam("B", 16, 20);
    std::memset(mEffect.getCurrentBlock(), 0xEE, 40);
    // Exactly as long as the parameters, so a copy of all 40 bytes would read past its end. The
    // two fill patterns show where the copy stopped: byte 35 is the last one taken from here, and
    // byte 36 keeps the old value.
    auto const engineBlock = std::make_unique<unsigned char[]>(36);
    std::memset(engineBlock.get(), 0x11, 36);
    mEffect.applyParams(engineBlock.get());
    EXPECT_EQ(mEffect.getCurrentBlock()[35], 0x11);
    EXPECT_EQ(mEffect.getCurrentBlock()[36], 0xEE);

    unsigned char const value[4] = {1, 2, 3, 4};
    // Bytes 38 to 41 would be written, two beyond the block. The whole write is refused, not just
    // the part outside, so byte 38 keeps its value too.
    mEffect.setValue(38, value, 4);
    EXPECT_EQ(mEffect.getCurrentBlock()[38], 0xEE) << "a range past the block is refused";
}

TEST_F(RALEffectWiiTest, InterpretersRunByPriorityThenByTheOrderAdded)
{
    std::string log;
    // Lower priorities run first and equal ones keep the order of adding: d at 0, then b and e at
    // 1, then a and c at 2.
    for (auto [priority, letter] : {std::pair{2.0f, 'a'}, {1.0f, 'b'}, {2.0f, 'c'}, {0.0f, 'd'}, {1.0f, 'e'}})
    {
        mEffect.addInterpreter(std::make_unique<LoggingInterpreter>(mConverter, priority, letter, log), true);
    }
    // Added with false, it is not run by the commit. With its priority of 0 it would otherwise
    // leave an x near the front of the log.
    mEffect.addInterpreter(std::make_unique<LoggingInterpreter>(mConverter, 0.0f, 'x', log), false);
    EXPECT_TRUE(mEffect.commitChanges());
    EXPECT_EQ(log, "dbeac");
}

TEST_F(RALEffectWiiTest, EndUnbindsEverySlotAndCommitSetsWrapModesOfBoundTextures)
{
    mEffect.addTextureInfo("Base", ZKUnicodeStringToken(), 0);
    mEffect.addTextureInfo("Detail", ZKUnicodeStringToken(), 1);
    mEffect.addTextureInfo("Unbound", ZKUnicodeStringToken(), 2);
    auto const base = texture();
    auto const detail = texture();
    mEffect.getTextureInfo(0)->setTexture(base.get());
    mEffect.getTextureInfo(1)->setTexture(detail.get());
    // Binding loads the map at once, without waiting for a commit or a pass.
    EXPECT_TRUE(GXStandInGetState().texMapLoaded[1]);

    RALGraphicsParametersWii& block = mEffect.getGraphicsParameters();
    // Changed after the textures were bound, so the new modes can reach map 0 only if beginPass()
    // applies them to textures already in their slots.
    block.wrapU[0] = GX_CLAMP;
    block.wrapV[0] = GX_MIRROR;
    mEffect.beginPass(0);
    // The pass draws with them at once.
    EXPECT_EQ(GXStandInGetState().texMaps[0].wrapS, GX_CLAMP);
    EXPECT_EQ(GXStandInGetState().texMaps[0].wrapT, GX_MIRROR);
    // Binding the same texture again must not bring back the wrap modes it was made with.
    mEffect.getTextureInfo(0)->setTexture(base.get());
    EXPECT_EQ(GXStandInGetState().texMaps[0].wrapS, GX_CLAMP);
    EXPECT_EQ(GXStandInGetState().texMaps[0].wrapT, GX_MIRROR);
    // Slot 1 keeps the default of the block, as only the entries for map 0 were changed.
    EXPECT_EQ(GXStandInGetState().texMaps[1].wrapS, GX_REPEAT);

    mEffect.end();
    // The third slot never had a texture, so end() also has to cope with a slot that is already
    // empty.
    for (unsigned int i = 0; i < mEffect.getNumTextures(); ++i)
    {
        EXPECT_EQ(static_cast<RALEffectTextureInfoWii*>(mEffect.getTextureInfo(i))->getBoundTexture(),
                  nullptr);
    }
    EXPECT_TRUE(GXStandInGetState().texMapLoaded[0]) << "the maps keep what was loaded";
}

TEST_F(RALEffectWiiTest, ATextureThatDiesLeavesItsSlotUnbound)
{
    mEffect.addTextureInfo("Base", ZKUnicodeStringToken(), 0);
    auto* const slot = static_cast<RALEffectTextureInfoWii*>(mEffect.getTextureInfo(0));
    {
        // The inner scope ends the texture's life while the slot still refers to it. The slot must
        // then read null instead of keeping a dangling pointer, and the commit afterwards must
        // manage without a texture.
        auto const base = texture();
        slot->setTexture(base.get());
        EXPECT_EQ(slot->getBoundTexture(), base.get());
    }
    EXPECT_EQ(slot->getBoundTexture(), nullptr);
    EXPECT_TRUE(mEffect.commitChanges());
}

// A texture first bound long after it was made (the next frame of an animated texture) takes no
// memory then: its handle record is made with it.
TEST_F(RALEffectWiiTest, BindingANewTextureAllocatesNothing)
{
    // The slot and the texture are made before the first reading, so that only the binding itself
    // falls between the two readings.
    mEffect.addTextureInfo("Base", ZKUnicodeStringToken(), 0);
    auto const base = texture();
    std::pair<unsigned long, unsigned long> const before = memoryManagerUse();
    mEffect.getTextureInfo(0)->setTexture(base.get());
    EXPECT_EQ(memoryManagerUse(), before);
    mEffect.getTextureInfo(0)->setTexture(nullptr);
}

// Drives a device effect the way the engine's effect resource does.
class FakeEngineEffect
{
public:
    explicit FakeEngineEffect(IRALEffect& effect) : mEffect(effect) {}

    // Prepares the effect for drawing: the parameter list is initialised first, because the count,
    // the size of the block and the defaults are all read from it. The active states are brought
    // up to date last, and only if the effect accepts the quality.
    void load()
    {
        mEffect.initParamList();
        unsigned int const count = mEffect.getNumParams();
        RALEffectParamInfo const* last = count > 0 ? mEffect.getParamInfo(count - 1) : nullptr;
        // The block ends where the last parameter ends, which holds as long as the parameters are
        // added in the order of their offsets. With offset 4 and size 4 that makes 8 bytes;
        // without parameters the block is empty.
        mDefaults.assign(last != nullptr ? last->getOffset() + last->getSize() : 0, 0);
        for (unsigned int i = 0; i < count; ++i)
        {
            mEffect.getParamInfo(i)->getDefaultValue(mEffect, mDefaults.data());
        }
        mAlphaSort = mEffect.queryFlag("AlphaSort", false) || mEffect.queryFlag("PolygonAlphaSort", false);
        mTranslator = mEffect.getParamTranslatorName();
        bool invalid = true;
        if (mEffect.setQuality(eFXQuality(2), invalid))
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                mEffect.getParamInfo(i)->updateActiveState(mEffect);
            }
            for (unsigned int i = 0; i < mEffect.getNumTextures(); ++i)
            {
                mEffect.getTextureInfo(i)->updateActiveState(mEffect);
            }
        }
    }
    // One draw with a material's block and texture.
    unsigned int draw(unsigned char const* materialBlock, IRALTexture* texture)
    {
        // Values and textures are put in place before begin(), so that beginPass() finds them when
        // it sets up the state for the draw.
        mEffect.applyParams(materialBlock);
        for (unsigned int i = 0; i < mEffect.getNumTextures(); ++i)
        {
            RALEffectTextureInfo const* slot = mEffect.getTextureInfo(i);
            // Slots that load() left inactive get no texture.
            if (slot->isActive())
            {
                slot->setTexture(texture);
            }
        }
        unsigned int const passes = mEffect.begin();
        for (unsigned int pass = 0; pass < passes; ++pass)
        {
            mEffect.beginPass(pass);
            // Has to be read inside the pass, since end() empties the slots. It looks at slot 0,
            // so the effect needs at least one texture slot.
            mBoundInPass =
                static_cast<RALEffectTextureInfoWii const*>(mEffect.getTextureInfo(0u))->getBoundTexture() !=
                nullptr;
            mEffect.endPass();
        }
        mEffect.end();
        return passes;
    }

    std::vector<unsigned char> mDefaults;
    // Starts as true, so a false after load() must come from the two queries.
    bool mAlphaSort = true;
    bool mBoundInPass = false;
    ZKUnicodeStringToken mTranslator;

private:
    // Not owned: the effect has to outlive this object.
    IRALEffect& mEffect;
};

TEST_F(RALEffectWiiTest, TheEnginesCallingOrderDrawsWithTheMaterialsValues)
{
    std::unique_ptr<IRALEffect> const made(mDevice.createEffect());
    ASSERT_NE(made, nullptr);
    // Stands in for the effect file until the reader fills effects.
    auto& effect = static_cast<RALEffectWii&>(*made);

    RALGraphicsParametersWii& block = effect.getGraphicsParameters();
    effect.setBlockSize(8);
    // Both values differ from those of the material below, so the checks can tell defaults from
    // drawn values.
    u32 const defaults[2] = {GX_CULL_NONE, 7};
    std::memcpy(effect.getDefaultBlock(), defaults, sizeof defaults);
    auto cull = std::make_unique<SemanticInterpreterGeneric>(mConverter, ZKStringToken("GXCullMode"),
                                                             &block.cullMode, 4);
    // The interpreter reads its four bytes from the start of the current block and writes them to
    // block.cullMode. So applyParams() has to fill the current block before the pass runs the
    // interpreter, and the block must have its size before this address is taken.
    cull->setData(effect.getCurrentBlock(), 4);
    effect.addInterpreter(std::move(cull), true);
    effect.addParamInfo(new RALEffectParamInfoWii("GXCullMode", 0, 4));
    effect.addParamInfo(new RALEffectParamInfoWii("Extra", 4, 4));
    effect.addTextureInfo("Base", ZKUnicodeStringToken(), 0);

    FakeEngineEffect engine(effect);
    engine.load();
    ASSERT_EQ(engine.mDefaults.size(), 8u);
    EXPECT_EQ(std::memcmp(engine.mDefaults.data(), defaults, 8), 0);
    EXPECT_FALSE(engine.mAlphaSort);
    EXPECT_EQ(engine.mTranslator, ZKUnicodeStringToken(IRALEffect::getDefaultTranslatorFilename()));
    EXPECT_TRUE(effect.getTextureInfo(0u)->isActive());

    auto const base = texture();
    u32 const material[2] = {GX_CULL_FRONT, 9};
    EXPECT_EQ(engine.draw(reinterpret_cast<unsigned char const*>(material), base.get()), 1u);
    // Follows the whole path: the material's first word is copied to the current block,
    // interpreted into the cull mode and sent to GX. The state is still there after end().
    EXPECT_EQ(GXStandInGetState().pipeline.cullMode, GX_CULL_FRONT);
    EXPECT_TRUE(engine.mBoundInPass);
    EXPECT_EQ(static_cast<RALEffectTextureInfoWii const*>(effect.getTextureInfo(0u))->getBoundTexture(),
              nullptr);
}
} // namespace
