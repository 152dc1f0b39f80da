#pragma once
#include "render/device/eFXQuality.h"

class RALEffectParamInfo;
class RALEffectSemantic;
class RALEffectTextureInfo;
class ZKUMemSeeker;
class ZKUnicodeStringToken;

// How a draw is shaded: a block of parameters known by their semantics, named texture slots, the
// pipeline state computed from the parameters and the name of the translator that feeds parameters
// from materials. The engine draws with it in passes between begin and end.
class IRALEffect
{
public:
    virtual ~IRALEffect() = default;

    virtual void onDeviceLost() = 0;
    virtual void onDeviceReset() = 0;
    // Reads the effect file whose whole text the seeker holds.
    virtual bool init(ZKUMemSeeker& file) = 0;
    virtual void reset() = 0;
    virtual void initParamList() = 0;
    // False when the effect cannot be drawn at that quality; invalid tells whether it is unusable.
    virtual bool setQuality(eFXQuality quality, bool& invalid) = 0;
    virtual bool queryFlag(char const* name, bool defaultValue) const = 0;
    virtual bool commitChanges() = 0;
    // Takes the parameter values from a block laid out as this effect's.
    virtual void applyParams(unsigned char const* block) = 0;
    virtual unsigned int getNumParams() const = 0;
    // i must be below getNumParams().
    virtual RALEffectParamInfo const* getParamInfo(unsigned int i) const = 0;
    virtual RALEffectParamInfo* getParamInfo(unsigned int i) = 0;
    // Null when absent; otherwise *index (never null) receives its position.
    virtual RALEffectParamInfo const* getParamInfo(RALEffectSemantic const& semantic,
                                                   unsigned int* index) const = 0;
    virtual unsigned int getNumTextures() const = 0;
    // i must be below getNumTextures().
    virtual RALEffectTextureInfo const* getTextureInfo(unsigned int i) const = 0;
    virtual RALEffectTextureInfo* getTextureInfo(unsigned int i) = 0;
    // The first slot of that semantic, or null; index, when given, receives its position.
    virtual RALEffectTextureInfo const* getTextureInfo(RALEffectSemantic const& semantic,
                                                       unsigned int* index) const = 0;
    virtual unsigned int getTextureInfoSize() const = 0;
    virtual unsigned int getParamInfoSize() const = 0;
    virtual ZKUnicodeStringToken const& getParamTranslatorName() const = 0;
    // The number of passes.
    virtual unsigned int begin() = 0;
    virtual void beginPass(unsigned int pass) = 0;
    virtual void endPass() = 0;
    virtual void end() = 0;

    static char16_t const* getDefaultTranslatorFilename() { return u"Effects/ParamTrans.trn"; }
};
