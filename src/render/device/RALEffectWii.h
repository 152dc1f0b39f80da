#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "render/device/IRALEffect.h"
#include "render/device/ISemanticInterpreter.h"
#include "render/device/RALEffectParamInfoWii.h"
#include "render/device/RALEffectTextureInfoWii.h"
#include "render/device/RALGraphicsParametersWii.h"
#include "render/device/RALParamInfoListWii.h"

#include <memory>
#include <vector>

class RALDeviceWii;
class ZKUXMLNode;

// The console's effect: a parameter block that interpreters turn into the pipeline state block,
// sent to the graphics library whole at every pass.
class RALEffectWii : public IRALEffect
{
public:
    explicit RALEffectWii(RALDeviceWii& device);
    ~RALEffectWii() override;
    RALEffectWii(RALEffectWii const&) = delete;
    RALEffectWii& operator=(RALEffectWii const&) = delete;

    void onDeviceLost() override {}
    void onDeviceReset() override {}
    // Reads the effect file from the seeker's position: texture slots, lighting channels, the
    // parameters (from the first semantics element only: the blocks are sized once) and the
    // translator's name. Text that does not parse leaves the effect empty. Always true.
    bool init(ZKUMemSeeker& file) override;
    void reset() override {}
    void initParamList() override {}
    // Every quality is drawn the same.
    bool setQuality(eFXQuality quality, bool& invalid) override;
    // No flags are kept: every flag has its default.
    bool queryFlag(char const*, bool defaultValue) const override { return defaultValue; }
    // Runs the interpreters, then sends the whole block, with the device's global ambient and light
    // mask, in a fixed order.
    bool commitChanges() override;
    // The block is as long as the engine's layout of the parameters, which may end before this
    // effect's own block: only the shorter of the two is copied.
    void applyParams(unsigned char const* block) override;
    unsigned int getNumParams() const override { return mParamInfos.size(); }
    RALEffectParamInfo const* getParamInfo(unsigned int i) const override { return mParamInfos[i]; }
    RALEffectParamInfo* getParamInfo(unsigned int i) override { return mParamInfos[i]; }
    RALEffectParamInfo const* getParamInfo(RALEffectSemantic const& semantic,
                                           unsigned int* index) const override
    {
        return mParamInfos.find(semantic, index);
    }
    unsigned int getNumTextures() const override { return static_cast<unsigned int>(mTextureInfos.size()); }
    RALEffectTextureInfo const* getTextureInfo(unsigned int i) const override { return &mTextureInfos[i]; }
    RALEffectTextureInfo* getTextureInfo(unsigned int i) override { return &mTextureInfos[i]; }
    RALEffectTextureInfo const* getTextureInfo(RALEffectSemantic const& semantic,
                                               unsigned int* index) const override;
    unsigned int getTextureInfoSize() const override { return sizeof(RALEffectTextureInfoWii); }
    unsigned int getParamInfoSize() const override;
    ZKUnicodeStringToken const& getParamTranslatorName() const override { return mTranslatorName; }
    unsigned int begin() override { return 1; }
    void beginPass(unsigned int) override { commitChanges(); }
    void endPass() override {}
    // Unbinds every slot; the texture maps keep what was loaded.
    void end() override;

    // Ranges outside the block are refused.
    void setValue(unsigned int offset, unsigned char const* value, unsigned int size);
    void getDefaultValue(unsigned int offset, unsigned char* out, unsigned int size) const;
    // Every interpreter of the apply list writes its fields into the state block.
    void applyMaterialParams();

    // Building the effect from its file. The effect owns the interpreter; when apply is set it runs
    // at every commit (see applyInterpreter).
    ISemanticInterpreter* addInterpreter(std::unique_ptr<ISemanticInterpreter> interpreter, bool apply);
    // An interpreter the effect owns runs at every commit, after those of lower priority and of
    // equal priority put in the list before it.
    void applyInterpreter(ISemanticInterpreter* interpreter);
    // Takes ownership.
    void addParamInfo(RALEffectParamInfoWii* info) { mParamInfos.addParamInfo(info); }
    void addTextureInfo(RALEffectSemantic const& semantic, ZKUnicodeStringToken const& defaultName,
                        unsigned int index);
    // Both blocks, zero-filled.
    void setBlockSize(unsigned int size);
    unsigned char* getCurrentBlock() { return mCurrent.data(); }
    unsigned char* getDefaultBlock() { return mDefaults.data(); }
    void setParamTranslatorName(ZKUnicodeStringToken const& name) { mTranslatorName = name; }

    RALGraphicsParametersWii& getGraphicsParameters() { return mParameters; }
    // The interpreters that run at every commit, in order.
    std::vector<ISemanticInterpreter*> const& getApplyList() const { return mApplyList; }

private:
    void readXMLTextures(ZKUXMLNode const* textures);
    void readXMLMaterialChanControl(ZKUXMLNode const* channels);
    void readXMLSingleChanControl(ZKUXMLNode const* channel);
    void readXMLSemantics(ZKUXMLNode const* semantics);
    void readXMLTranslator(ZKUXMLNode const* translator);

    using Block = std::vector<unsigned char, ZKAllocator<unsigned char, eAllocBucket(41)>>;

    void commitChannels();
    void commitTexGens();
    void commitPostGenMats();
    void commitIndirectMats();
    void commitIndStages();
    void commitTevStages();
    void commitWrapModes();
    void commitColorRegisters();
    void commitSwapTable();

    std::vector<ISemanticInterpreter*> mApplyList;
    std::vector<std::unique_ptr<ISemanticInterpreter>> mInterpreters;
    RALGraphicsParametersWii mParameters;
    RALParamInfoListWii mParamInfos;
    RALDeviceWii& mDevice;
    std::vector<RALEffectTextureInfoWii> mTextureInfos;
    Block mCurrent;
    Block mDefaults;
    ZKUnicodeStringToken mTranslatorName;
    bool mSemanticsRead = false;
};
