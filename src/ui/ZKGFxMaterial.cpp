/*
 * Caches the UI material's render states and sends only the changed ones. The setters store a
 * value and raise a flag; drawGeometry sends whatever is flagged just before it draws. An effect
 * with a single pass is left open between draws, so draws with unchanged state share that pass,
 * and a change closes it first. init has to find the parameters and texture slots before states
 * can reach the material, and endFrame closes the pass that the last draw left open.
 */
#include "ui/ZKGFxMaterial.h"

#include "core/math/FloatEqual.h"
#include "core/string/ZKString.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialParamConstValue.h"

#include "console/OS.h"

#include <cstring>
#include <algorithm>

ZKGFxMaterial::ZKGFxMaterial()
{
    // Until init finds the slots, applyStates skips the textures because of this value.
    mTextureSlots.fill(IZKRMaterial::kNoHandle);
}

ZKGFxMaterial::~ZKGFxMaterial() = default;

// The order has to match the Param values: init stores each parameter at the index of its name,
// and write looks it up by Param. The names ending in 0 and 1 must stay next to each other,
// because applyStates adds the stage number to the first of the pair.
std::array<char const*, ZKGFxMaterial::kNumParams> const& ZKGFxMaterial::paramNames()
{
    static std::array<char const*, kNumParams> const names = {
        "TextureCombiner", "AlphaBlending",     "SampleMode",        "ClampMode0",   "ClampMode1",
        "BlendMode",       "ColorFactor",       "MipmapBias",        "WriteZ",       "ZMode",
        "TextureTransform0", "TextureTransform1", "UVGenEnable0",    "UVGenEnable1", "ColorWrite",
        "StencilEnable",   "StencilState",      "StencilRef"};
    return names;
}

// Fails only for a null material. A parameter that is not found stays null and write passes over
// it, so the other states still work.
bool ZKGFxMaterial::init(ZKURefCountedPtr<IZKRMaterial> const& material)
{
    mMaterial = material;
    if (!mMaterial)
    {
        return false;
    }
    for (unsigned int i = 0; i < kNumParams; ++i)
    {
        mParams[i] = mMaterial->getParam(RALEffectSemantic(paramNames()[i]));
        if (mParams[i] == nullptr)
        {
            OSReport("The UI material has no parameter \"%s\"; that state is not sent.\n", paramNames()[i]);
        }
    }
    mTextureSlots[0] = mMaterial->getTextureHandle(ZKString("Texture0"));
    mTextureSlots[1] = mMaterial->getTextureHandle(ZKString("Texture1"));
    return true;
}

void ZKGFxMaterial::disableAllTexCoordGen()
{
    for (unsigned int stage = 0; stage < kStages; ++stage)
    {
        setUVGenEnable(false, stage);
    }
    for (unsigned int stage = 0; stage < kStages; ++stage)
    {
        setTextureTransform(ZKUTransform::identity(), stage);
    }
}

// Works through the setters, so a state that already has its default is not flagged again. The
// stencil state, the stencil reference and the sample mode keep their values.
void ZKGFxMaterial::resetStates()
{
    if (mMaterial)
    {
        // This clears each texture the material has, not just the two the stages use, and does so
        // at once instead of at the next draw.
        for (unsigned int i = 0; i < mMaterial->numTextures(); ++i)
        {
            mMaterial->setTextureParam(i, nullptr);
        }
    }
    disableAllTexCoordGen();
    setTextureStageDesc(0);
    setAlphaBlending(false);
    setColorFactor(ZKUColor(1.0f, 1.0f, 1.0f, 1.0f));
    setMipmapBias(-0.5f);
    setWriteZ(false);
    setZMode(0);
    setColorWrite(2);
    setStencilEnable(false);
    for (unsigned int stage = 0; stage < kStages; ++stage)
    {
        setTextureWrapMode(1, stage);
    }
    for (unsigned int stage = 0; stage < kStages; ++stage)
    {
        setTexture(nullptr, stage);
    }
    setBlendMode(0);
}

// Ends the pass before the effect, the reverse of the order in which drawGeometry began them.
// Without an open pass it does nothing.
void ZKGFxMaterial::closePass()
{
    if (mPassOpen)
    {
        ZKREffect* const effect = mMaterial->getEffect();
        effect->endPass();
        effect->end();
        mPassOpen = false;
    }
}

// Three draws with a state change only before the first, on an effect with one pass, begin the
// effect once: sNumUnique goes up by 1 and sNumBatched by 2. A change before the third would close
// the pass and begin it again, giving 2 and 1.
void ZKGFxMaterial::drawGeometry(IRALDevice& device, ZKRGeometryData& geometry)
{
    ZKREffect* const effect = mMaterial ? mMaterial->getEffect() : nullptr;
    if (effect == nullptr)
    {
        return;
    }
    // The open pass is closed before new values are written, so they take effect through a fresh
    // begin and not in the middle of a pass.
    if (anyChanged())
    {
        closePass();
        applyStates();
        mMaterial->apply(ZKUTransform::identity(), nullptr);
    }
    // A pass is left open only when begin returned 1, so an open pass implies this count and begin
    // is not called again.
    unsigned int passes = 1;
    if (!mPassOpen)
    {
        ++sNumUnique;
        passes = effect->begin();
    }
    if (passes == 1)
    {
        if (!mPassOpen)
        {
            effect->beginPass(0);
        }
        else
        {
            ++sNumBatched;
        }
        effect->render(device, &geometry, nullptr);
        mPassOpen = true;
        return;
    }
    // With several passes the geometry is drawn once in each and the effect is ended straight
    // away. Nothing stays open, so the next draw begins the effect again even when no state
    // changed.
    for (unsigned int pass = 0; pass < passes; ++pass)
    {
        effect->beginPass(pass);
        effect->render(device, &geometry, nullptr);
        effect->endPass();
    }
    effect->end();
}

// Sets the batch counters back to 0, so they have to be read before this call.
void ZKGFxMaterial::endFrame()
{
    sNumUnique = 0;
    sNumBatched = 0;
    if (mMaterial)
    {
        closePass();
    }
}

void ZKGFxMaterial::setAlphaBlending(bool enable)
{
    // The flag is only ever added to: switching on and back off before a draw still sends the
    // value once. Blending and blend mode share one flag and are sent together.
    mChanged.blend |= mValues.alphaBlending != enable;
    mValues.alphaBlending = enable;
}

void ZKGFxMaterial::setColorFactor(ZKUColor const& c)
{
    // A colour within kEpsilon in all four channels is dropped and the old one kept. Later colours
    // are compared with that kept value, so a slow fade is still sent once it has moved far
    // enough.
    ZKUColor const& old = mValues.colorFactor;
    if (FloatEqual(old.r, c.r, kEpsilon) && FloatEqual(old.g, c.g, kEpsilon) && FloatEqual(old.b, c.b, kEpsilon) &&
        FloatEqual(old.a, c.a, kEpsilon))
    {
        return;
    }
    mValues.colorFactor = c;
    mChanged.colorFactor = true;
}

void ZKGFxMaterial::setMipmapBias(float bias)
{
    mChanged.mipmapBias |= mValues.mipmapBias != bias;
    mValues.mipmapBias = bias;
}

void ZKGFxMaterial::setWriteZ(bool enable)
{
    mChanged.writeZ |= mValues.writeZ != enable;
    mValues.writeZ = enable;
}

void ZKGFxMaterial::setZMode(eUIZMode mode)
{
    mChanged.zMode |= mValues.zMode != mode;
    mValues.zMode = mode;
}

void ZKGFxMaterial::setTextureTransform(ZKUTransform const& transform, unsigned int stage)
{
    if (stage < kStages)
    {
        float before[16];
        float after[16];
        mValues.textureTransform[stage].get(before);
        transform.get(after);
        // The matrices are compared bit by bit, so 0.0 against -0.0 counts as a change and costs
        // one more send.
        mChanged.textureTransform[stage] |= std::memcmp(before, after, sizeof(before)) != 0;
        mValues.textureTransform[stage] = transform;
    }
}

void ZKGFxMaterial::setUVGenEnable(bool enable, unsigned int stage)
{
    if (stage < kStages)
    {
        mChanged.uvGen[stage] |= mValues.uvGen[stage] != enable;
        mValues.uvGen[stage] = enable;
    }
}

void ZKGFxMaterial::setColorWrite(eColorWrite mode)
{
    mChanged.colorWrite |= mValues.colorWrite != mode;
    mValues.colorWrite = mode;
}

void ZKGFxMaterial::setStencilEnable(bool enable)
{
    mChanged.stencilEnable |= mValues.stencilEnable != enable;
    mValues.stencilEnable = enable;
}

void ZKGFxMaterial::setStencilState(eStencilState state)
{
    mChanged.stencilState |= mValues.stencilState != state;
    mValues.stencilState = state;
}

void ZKGFxMaterial::setStencilRef(unsigned int reference)
{
    mChanged.stencilRef |= mValues.stencilRef != reference;
    mValues.stencilRef = reference;
}

void ZKGFxMaterial::setTextureWrapMode(int wrapMode, unsigned int stage)
{
    if (stage < kStages)
    {
        mChanged.wrapMode[stage] |= mValues.wrapMode[stage] != wrapMode;
        mValues.wrapMode[stage] = wrapMode;
    }
}

void ZKGFxMaterial::setTextureStageDesc(eTextureStageDesc desc)
{
    mChanged.stageDesc |= mValues.stageDesc != desc;
    mValues.stageDesc = desc;
}

void ZKGFxMaterial::setBlendMode(unsigned int mode)
{
    mChanged.blend |= mValues.blendMode != mode;
    mValues.blendMode = mode;
}

void ZKGFxMaterial::setTexture(IZKRTexture const* texture, unsigned int stage)
{
    if (stage < kStages)
    {
        // Textures are compared by address; new contents in the same texture object raise no flag.
        mChanged.texture[stage] |= mValues.texture[stage] != texture;
        mValues.texture[stage] = texture;
    }
}

// The effect knows one sample mode.
void ZKGFxMaterial::setSampleMode(int)
{
    // The argument is ignored and 1 is stored, so repeated calls raise no further flag.
    mChanged.sampleMode |= mValues.sampleMode != 1;
    mValues.sampleMode = 1;
}

// Each flag that applyStates handles has to be listed here too. One left out would not trigger a
// send by itself and would wait until some other state changed.
bool ZKGFxMaterial::anyChanged() const
{
    Changed const& c = mChanged;
    auto const any = [](std::array<bool, kStages> const& flags)
    { return std::any_of(flags.begin(), flags.end(), [](bool f) { return f; }); };
    return c.colorFactor || c.mipmapBias || c.writeZ || c.zMode || c.colorWrite || c.stencilEnable ||
           c.stencilState || c.stencilRef || c.stageDesc || c.blend || c.sampleMode || any(c.wrapMode) ||
           any(c.texture) || any(c.textureTransform) || any(c.uvGen);
}

// The data often points at a local variable of applyStates, so it is valid only during the call.
void ZKGFxMaterial::write(Param param, void const* data, unsigned int size) const
{
    if (IZKRMaterialParam* const target = mParams[param])
    {
        target->setValue(ZKRMaterialParamConstValue{data, size});
    }
}

void ZKGFxMaterial::applyStates()
{
    Values const& v = mValues;
    Changed const& c = mChanged;
    if (c.colorFactor)
    {
        // Scaling by 256 and clamping to 255 maps 0.5 to 128 and 1.0 to 255, while negative values
        // become 0.
        auto const byte = [](float x) { return static_cast<unsigned char>(std::clamp(x * 256.0f, 0.0f, 255.0f)); };
        unsigned char const bytes[4] = {byte(v.colorFactor.r), byte(v.colorFactor.g), byte(v.colorFactor.b),
                                        byte(v.colorFactor.a)};
        write(kColorFactor, bytes, sizeof bytes);
    }
    if (c.mipmapBias)
    {
        write(kMipmapBias, &v.mipmapBias, sizeof v.mipmapBias);
    }
    if (c.writeZ)
    {
        writeWord(kWriteZ, v.writeZ ? 1u : 0u);
    }
    if (c.zMode)
    {
        writeWord(kZMode, v.zMode);
    }
    if (c.colorWrite)
    {
        writeWord(kColorWrite, v.colorWrite);
    }
    if (c.stageDesc)
    {
        writeWord(kTextureCombiner, v.stageDesc);
    }
    if (c.sampleMode)
    {
        writeWord(kSampleMode, static_cast<unsigned int>(v.sampleMode));
    }
    if (c.stencilEnable)
    {
        unsigned char const enable = v.stencilEnable ? 1 : 0;
        write(kStencilEnable, &enable, 1);
    }
    if (c.stencilState)
    {
        writeWord(kStencilState, v.stencilState);
    }
    if (c.stencilRef)
    {
        writeWord(kStencilRef, v.stencilRef);
    }
    if (c.blend)
    {
        // Both words go out whichever of the two was changed, because the shared flag does not
        // tell them apart.
        writeWord(kBlendMode, v.blendMode);
        writeWord(kAlphaBlending, v.alphaBlending ? 1u : 0u);
    }
    for (unsigned int stage = 0; stage < kStages; ++stage)
    {
        if (c.textureTransform[stage])
        {
            float matrix[16];
            v.textureTransform[stage].get(matrix);
            write(static_cast<Param>(kTextureTransform0 + stage), matrix, sizeof matrix);
        }
        if (c.uvGen[stage])
        {
            unsigned char const enable = v.uvGen[stage] ? 1 : 0;
            write(static_cast<Param>(kUVGenEnable0 + stage), &enable, 1);
        }
        if (c.wrapMode[stage])
        {
            writeWord(static_cast<Param>(kClampMode0 + stage), static_cast<unsigned int>(v.wrapMode[stage]));
        }
        // A material without this texture slot gets no texture for the stage.
        if (c.texture[stage] && mTextureSlots[stage] != IZKRMaterial::kNoHandle)
        {
            mMaterial->setTextureParam(mTextureSlots[stage], v.texture[stage]);
        }
    }
    // All flags are cleared, including those of parameters and slots that were not found.
    // Otherwise anyChanged would stay true and each draw would close the pass again.
    mChanged = Changed{};
}
