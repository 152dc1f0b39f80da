#pragma once
#include "render/material/IZKRMaterialTranslator.h"

#include <map>

// A material translator read from a translator file: the file's translators by meta-semantic,
// and a pass-through for every other meta-semantic, made when first asked for.
class ZKRMaterialTranslator : public IZKRMaterialTranslator
{
public:
    explicit ZKRMaterialTranslator(ZKUResourceName const& name) : IZKRMaterialTranslator(name) {}
    ZKRMaterialTranslator(ZKRMaterialTranslator const&) = delete;
    ZKRMaterialTranslator& operator=(ZKRMaterialTranslator const&) = delete;
    ~ZKRMaterialTranslator() override;

    // A copy with a clone of every translator, linked to this translator's effect when it is linked.
    ZKURefCountedPtr<IZKRMaterialTranslator> clone() const override;
    void linkToEffectParams(ZKREffect& effect) override;
    void addParamTranslator(RALEffectSemantic const& semantic, IZKRParamTranslator* translator) override;
    IZKRParamTranslator* getTranslatorForSemantic(RALEffectSemantic const& semantic) const override;
    void getParamSemantics(SemanticSet& semantics) const override;

    unsigned int numParamTranslators() const { return static_cast<unsigned int>(mTranslators.size()); }
    // The stored translator, null when there is none; makes no pass-through.
    IZKRParamTranslator* findParamTranslator(RALEffectSemantic const& semantic) const;

private:
    using Map = std::map<RALEffectSemantic, IZKRParamTranslator*, std::less<RALEffectSemantic>,
                         ZKAllocator<std::pair<RALEffectSemantic const, IZKRParamTranslator*>, kAllocBucket>>;

    // Grows with the pass-throughs made on demand.
    mutable Map mTranslators;
    ZKREffect* mEffect = nullptr;
};
