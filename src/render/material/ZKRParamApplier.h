#pragma once
#include "core/memory/eAllocBucket.h"
#include "render/device/RALEffectSemantic.h"

class RALEffectParamInfo;
class ZKREffect;
struct ZKRMaterialParamDataBlock;

// One fixed value for one effect parameter, as the value-set translators write it.
class ZKRParamApplier
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    // Copies size bytes of value; an applier that could get no memory holds no bytes.
    ZKRParamApplier(void const* value, unsigned int size, RALEffectSemantic const& semantic);
    ZKRParamApplier(ZKRParamApplier const& other);
    ZKRParamApplier& operator=(ZKRParamApplier const&) = delete;
    ~ZKRParamApplier();

    void linkToEffectParams(ZKREffect& effect);
    // Writes the value at the linked parameter, never past it.
    void applyParam(ZKRMaterialParamDataBlock const& block) const;
    // Linked, of the parameter's size, and the block holds exactly the value there.
    bool checkParamIsWhatWeApply(ZKRMaterialParamDataBlock const& block) const;

    unsigned int getSize() const { return mSize; }
    RALEffectSemantic const& getSemantic() const { return mSemantic; }
    bool isLinked() const { return mParam != nullptr; }

private:
    unsigned char* mValue = nullptr;
    unsigned int mSize = 0;
    RALEffectSemantic mSemantic;
    RALEffectParamInfo const* mParam = nullptr;
};
