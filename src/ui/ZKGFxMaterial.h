#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "ui/IZKGFxMaterial.h"

#include <array>

class IZKRMaterialParam;

// The UI material over the engine material "Materials/GFxUI.zkmat". Setters drop unchanged values;
// a draw writes the flagged states into the effect's parameters and keeps a single-pass effect's
// pass open across draws whose states did not change. A parameter the effect lacks is reported
// once by name when the material is bound, and its writes are skipped.
class ZKGFxMaterial : public IZKGFxMaterial
{
public:
    static constexpr unsigned int kStages = 2;
    static constexpr unsigned int kNumParams = 18;
    // Effect begins and draws that reused an open pass since the last endFrame.
    static inline unsigned int sNumUnique = 0;
    static inline unsigned int sNumBatched = 0;

    ZKGFxMaterial();
    ~ZKGFxMaterial() override;

    bool init(ZKURefCountedPtr<IZKRMaterial> const& material) override;
    void disableAllTexCoordGen() override;
    void resetStates() override;
    void drawGeometry(IRALDevice& device, ZKRGeometryData& geometry) override;
    void endFrame() override;
    void setAlphaBlending(bool enable) override;
    void setColorFactor(ZKUColor const& colour) override;
    void setMipmapBias(float bias) override;
    void setWriteZ(bool enable) override;
    void setZMode(eUIZMode mode) override;
    void setTextureTransform(ZKUTransform const& transform, unsigned int stage) override;
    void setUVGenEnable(bool enable, unsigned int stage) override;
    void setColorWrite(eColorWrite mode) override;
    void setStencilEnable(bool enable) override;
    void setStencilState(eStencilState state) override;
    void setStencilRef(unsigned int reference) override;
    void setTextureWrapMode(int wrapMode, unsigned int stage) override;
    void setTextureStageDesc(eTextureStageDesc desc) override;
    void setBlendMode(unsigned int mode) override;
    void setTexture(IZKRTexture const* texture, unsigned int stage) override;
    void setSampleMode(int sampleMode) override;

    // The parameter names, in the order of the parameter table.
    static std::array<char const*, kNumParams> const& paramNames();

private:
    enum Param : unsigned int
    {
        kTextureCombiner,
        kAlphaBlending,
        kSampleMode,
        kClampMode0,
        kClampMode1,
        kBlendMode,
        kColorFactor,
        kMipmapBias,
        kWriteZ,
        kZMode,
        kTextureTransform0,
        kTextureTransform1,
        kUVGenEnable0,
        kUVGenEnable1,
        kColorWrite,
        kStencilEnable,
        kStencilState,
        kStencilRef
    };
    struct Values
    {
        bool alphaBlending = false;
        ZKUColor colorFactor{0.0f, 0.0f, 0.0f, 1.0f};
        float mipmapBias = 0.0f;
        bool writeZ = false;
        eUIZMode zMode = 0;
        eColorWrite colorWrite = 0;
        bool stencilEnable = false;
        eStencilState stencilState = 0;
        unsigned int stencilRef = 0;
        eTextureStageDesc stageDesc = 0;
        unsigned int blendMode = 0;
        int sampleMode = 0;
        std::array<int, kStages> wrapMode{};
        std::array<IZKRTexture const*, kStages> texture{};
        std::array<ZKUTransform, kStages> textureTransform{};
        std::array<bool, kStages> uvGen{};
    };
    struct Changed
    {
        bool colorFactor = false, mipmapBias = false, writeZ = false, zMode = false, colorWrite = false;
        bool stencilEnable = false, stencilState = false, stencilRef = false, stageDesc = false;
        bool blend = false, sampleMode = false;
        std::array<bool, kStages> wrapMode{}, texture{}, textureTransform{}, uvGen{};
    };

    bool anyChanged() const;
    void applyStates();
    void write(Param param, void const* data, unsigned int size) const;
    void writeWord(Param param, unsigned int word) const { write(param, &word, sizeof word); }
    void closePass();

    ZKURefCountedPtr<IZKRMaterial> mMaterial;
    std::array<IZKRMaterialParam*, kNumParams> mParams{};
    std::array<unsigned int, kStages> mTextureSlots{};
    bool mPassOpen = false;
    Values mValues;
    Changed mChanged;
};
