#pragma once
#include "core/memory/eAllocBucket.h"

class RALEffectSemantic;
class ZKREffect;
struct ZKRMaterialParamConstValue;
struct ZKRMaterialParamDataBlock;
struct ZKRMaterialParamValue;

// Turns a material value given under a meta-semantic into bytes of effect parameters in a
// material's block, and reads it back. Writes never leave the linked parameters, and a value
// shorter than what a kind reads is refused.
class IZKRParamTranslator
{
public:
    // Translators read from files live in the loading bucket, clones with their effects.
    static constexpr eAllocBucket kLoadBucket = static_cast<eAllocBucket>(13);
    static constexpr eAllocBucket kCloneBucket = static_cast<eAllocBucket>(41);

    virtual ~IZKRParamTranslator() = default;
    virtual void applyParam(RALEffectSemantic const& semantic, ZKRMaterialParamConstValue const& value,
                            ZKRMaterialParamDataBlock const& block) const = 0;
    virtual void getParamValue(RALEffectSemantic const& semantic, ZKRMaterialParamValue& value,
                               ZKRMaterialParamDataBlock const& block) const = 0;
    // Finds and remembers the effect's parameters it writes; those the effect lacks stay unlinked.
    virtual void linkToEffectParams(ZKREffect& effect) = 0;
    // The value takes effect in the linked effect.
    virtual bool isActive(RALEffectSemantic const& semantic) const = 0;
    // Bytes of the value the translator expects.
    virtual unsigned int getSize(RALEffectSemantic const& semantic) const = 0;
    // A translator of the same kind and content, linked to the same parameters; null when no
    // memory could be had.
    virtual IZKRParamTranslator* clone() const = 0;
};
