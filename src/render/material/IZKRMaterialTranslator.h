#pragma once
#include "core/file/ZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "render/device/RALEffectSemantic.h"

#include <set>

class IZKRParamTranslator;
class ZKREffect;

// Which parameter translator serves each meta-semantic of a material's effect.
class IZKRMaterialTranslator : public ZKUResource
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    using SemanticSet = std::set<RALEffectSemantic, std::less<RALEffectSemantic>,
                                 ZKAllocator<RALEffectSemantic, kAllocBucket>>;

    static ZKUResourceType getStaticResourceType() { return kResourceTypeMatT; }

    explicit IZKRMaterialTranslator(ZKUResourceName const& name) : ZKUResource(name, getStaticResourceType())
    {
    }

    // Null when no memory could be had.
    virtual ZKURefCountedPtr<IZKRMaterialTranslator> clone() const = 0;
    virtual void linkToEffectParams(ZKREffect& effect) = 0;
    // Takes the translator over; one stored under the same meta-semantic is destroyed.
    virtual void addParamTranslator(RALEffectSemantic const& semantic, IZKRParamTranslator* translator) = 0;
    // Never null while memory lasts: a meta-semantic without a translator gets a pass-through to
    // the effect parameter of the same name, kept from then on.
    virtual IZKRParamTranslator* getTranslatorForSemantic(RALEffectSemantic const& semantic) const = 0;
    virtual void getParamSemantics(SemanticSet& semantics) const = 0;
};
