/*
 * Lets tests play the graphics device towards the engine and see afterwards which calls arrived
 * and in what order. A test chains param and texture calls to lay out the effect, sets the public
 * fields that steer its answers, and passes it on. The effect and its parameters write to one log
 * owned by the test, so passes, direct writes and commits appear in a single sequence. Applied
 * parameter blocks are copied, so they can be examined after the caller's block has changed.
 */
#pragma once
// A device effect laid out by the test: parameters of given sizes one after another, texture
// slots and flags. It notes in its log what the engine asks of it.
#include "core/string/ZKUnicodeStringToken.h"
#include "render/device/IRALEffect.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/device/RALEffectTextureInfo.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeRALEffect;

class FakeParamInfo : public RALEffectParamInfo
{
public:
    // The offset counts bytes from the start of the effect's whole parameter block.
    FakeParamInfo(char const* name, unsigned int offset, unsigned int size, unsigned char fill)
        : RALEffectParamInfo(RALEffectSemantic(name), offset, size), mName(name), mFill(fill)
    {
    }
    void setDirectValue(IRALEffect& effect, unsigned char const* value) const override;
    void setMaterialValue(IRALEffect&, unsigned char const*) const override {}
    void getDefaultValue(IRALEffect&, unsigned char* block) const override
    {
        // Block is the start of the whole layout, so it must reach at least to this parameter's
        // end. With offset 16 and size 4, bytes 16 to 19 are filled.
        std::memset(block + mOffset, mFill, mSize);
    }
    // Recomputes the state from inactive, so a value given to setActive lasts only until the next
    // update.
    void updateActiveState(IRALEffect&) override { mActive = !inactive; }
    void setActive(bool active) { mActive = active; }

    // Set this to keep the parameter inactive across updates.
    bool inactive = false;

private:
    std::string mName;
    unsigned char mFill;
};

class FakeTextureInfo : public RALEffectTextureInfo
{
public:
    FakeTextureInfo(char const* name, unsigned int index, char16_t const* defaultName = u"")
        : RALEffectTextureInfo(RALEffectSemantic(name), ZKUnicodeStringToken(defaultName), index)
    {
    }
    void updateActiveState(IRALEffect&) override { mActive = true; }
    void setTexture(IRALTexture* texture) const override { bound = texture; }

    // Starts at a dummy address that is only for comparing, so a test can tell a slot never set
    // from one set to null. It is mutable because setTexture is const.
    mutable IRALTexture* bound = reinterpret_cast<IRALTexture*>(1);
};

class FakeRALEffect : public IRALEffect
{
public:
    // The log is held by reference and must outlive the effect.
    explicit FakeRALEffect(std::vector<std::string>& log) : log(log) {}

    // Parameters are laid out in the order added; fill is every byte of the default value.
    FakeRALEffect& param(char const* name, unsigned int size, unsigned char fill = 0)
    {
        // Parameters are packed without padding: sizes 16, 4 and 8 get the offsets 0, 16 and 20,
        // and mEnd becomes 28.
        mParams.push_back(std::make_unique<FakeParamInfo>(name, mEnd, size, fill));
        mEnd += size;
        return *this;
    }
    // A slot whose default texture is defaultName.
    FakeRALEffect& texture(char const* name, char16_t const* defaultName = u"")
    {
        // The index is the number of slots before this one is added, so the first gets 0.
        mTextures.push_back(std::make_unique<FakeTextureInfo>(
            name, static_cast<unsigned int>(mTextures.size()), defaultName));
        return *this;
    }
    // The index must be below the number of parameters added so far.
    FakeParamInfo& paramAt(unsigned int i) { return *mParams[i]; }
    FakeTextureInfo& textureAt(unsigned int i) { return *mTextures[i]; }

    std::vector<std::string>& log;
    // A flag missing here gives the caller's default, which is not the same as one set to false.
    std::map<std::string, bool> flags;
    unsigned int passes = 1;
    bool initResult = true;
    bool disabledAtQuality = false;
    ZKUnicodeStringToken translator{u"Effects/ParamTrans.trn"};
    // The block last applied, as long as the parameters' layout.
    std::vector<unsigned char> applied;

    void onDeviceLost() override { log.push_back("lost"); }
    void onDeviceReset() override { log.push_back("reset"); }
    bool init(ZKUMemSeeker&) override { return initResult; }
    void reset() override {}
    void initParamList() override {}
    // The call itself succeeds either way; whether the effect is disabled is reported through
    // invalid.
    bool setQuality(eFXQuality, bool& invalid) override
    {
        invalid = disabledAtQuality;
        return true;
    }
    bool queryFlag(char const* name, bool defaultValue) const override
    {
        auto const found = flags.find(name);
        return found != flags.end() ? found->second : defaultValue;
    }
    bool commitChanges() override
    {
        log.push_back("commit");
        return true;
    }
    // Reads mEnd bytes, so the block must cover the full layout. Each call replaces the previous
    // copy.
    void applyParams(unsigned char const* block) override { applied.assign(block, block + mEnd); }
    unsigned int getNumParams() const override { return static_cast<unsigned int>(mParams.size()); }
    RALEffectParamInfo const* getParamInfo(unsigned int i) const override { return mParams[i].get(); }
    RALEffectParamInfo* getParamInfo(unsigned int i) override { return mParams[i].get(); }
    // On a match index is written without a null check, so it must point somewhere; without a
    // match it is left untouched.
    RALEffectParamInfo const* getParamInfo(RALEffectSemantic const& semantic,
                                           unsigned int* index) const override
    {
        for (unsigned int i = 0; i < mParams.size(); ++i)
        {
            if (mParams[i]->getSemantic() == semantic)
            {
                *index = i;
                return mParams[i].get();
            }
        }
        return nullptr;
    }
    unsigned int getNumTextures() const override { return static_cast<unsigned int>(mTextures.size()); }
    RALEffectTextureInfo const* getTextureInfo(unsigned int i) const override { return mTextures[i].get(); }
    RALEffectTextureInfo* getTextureInfo(unsigned int i) override { return mTextures[i].get(); }
    RALEffectTextureInfo const* getTextureInfo(RALEffectSemantic const& semantic,
                                               unsigned int* index) const override
    {
        for (unsigned int i = 0; i < mTextures.size(); ++i)
        {
            if (mTextures[i]->getSemantic() == semantic)
            {
                // Callers that don't need the slot number may pass null here.
                if (index != nullptr)
                {
                    *index = i;
                }
                return mTextures[i].get();
            }
        }
        return nullptr;
    }
    unsigned int getTextureInfoSize() const override { return 100; }
    unsigned int getParamInfoSize() const override { return 10; }
    ZKUnicodeStringToken const& getParamTranslatorName() const override { return translator; }
    // The caller learns here how many passes to run. With passes at 2, a plain run logs begin,
    // pass 0, pass 1 and end; endPass leaves no entry.
    unsigned int begin() override
    {
        log.push_back("begin");
        return passes;
    }
    void beginPass(unsigned int pass) override { log.push_back("pass " + std::to_string(pass)); }
    void endPass() override {}
    void end() override { log.push_back("end"); }

private:
    std::vector<std::unique_ptr<FakeParamInfo>> mParams;
    std::vector<std::unique_ptr<FakeTextureInfo>> mTextures;
    // Both the offset of the next parameter and the length of the whole block.
    unsigned int mEnd = 0;
};

// Defined down here because it needs the complete FakeRALEffect, and inline so that several
// sources can include the header. The cast requires that the effect passed in is a FakeRALEffect.
// The value itself isn't kept, only the fact that this parameter was written.
inline void FakeParamInfo::setDirectValue(IRALEffect& effect, unsigned char const*) const
{
    static_cast<FakeRALEffect&>(effect).log.push_back("write " + mName);
}
