/*
 * Owns the param translators in a map by semantic and hands out plain pointers to them. Linking
 * reaches the translators stored at that moment and remembers the effect for pass-throughs made
 * later. A translator added afterwards is not linked here, so add them all before linking.
 */
#include "render/material/ZKRMaterialTranslator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRPassThroughParamTranslator.h"

ZKRMaterialTranslator::~ZKRMaterialTranslator()
{
    for (auto& entry : mTranslators)
    {
        delete entry.second;
    }
}

ZKURefCountedPtr<IZKRMaterialTranslator> ZKRMaterialTranslator::clone() const
{
    ZKURefCountedPtr<ZKRMaterialTranslator> const copy =
        new (kAllocBucket) ZKRMaterialTranslator(getResourceName());
    if (!copy)
    {
        return nullptr;
    }
    for (auto const& [semantic, translator] : mTranslators)
    {
        // The copy owns its clones; one that comes back null is dropped by addParamTranslator.
        copy->addParamTranslator(semantic, translator->clone());
    }
    // Lets pass-throughs the copy makes later link to the same effect.
    copy->mEffect = mEffect;
    return copy;
}

void ZKRMaterialTranslator::linkToEffectParams(ZKREffect& effect)
{
    mEffect = &effect;
    for (auto& entry : mTranslators)
    {
        entry.second->linkToEffectParams(effect);
    }
}

void ZKRMaterialTranslator::addParamTranslator(RALEffectSemantic const& semantic,
                                               IZKRParamTranslator* translator)
{
    if (translator == nullptr)
    {
        return;
    }
    // A new semantic starts with a null slot, which delete ignores. Otherwise the old translator
    // is freed and pointers to it dangle, so never pass in the one already stored.
    IZKRParamTranslator*& slot = mTranslators[semantic];
    delete slot;
    slot = translator;
}

IZKRParamTranslator* ZKRMaterialTranslator::findParamTranslator(RALEffectSemantic const& semantic) const
{
    auto const found = mTranslators.find(semantic);
    return found != mTranslators.end() ? found->second : nullptr;
}

IZKRParamTranslator* ZKRMaterialTranslator::getTranslatorForSemantic(RALEffectSemantic const& semantic) const
{
    if (IZKRParamTranslator* const found = findParamTranslator(semantic))
    {
        return found;
    }
    auto* const passThrough = new (kAllocBucket) ZKRPassThroughParamTranslator(semantic);
    if (passThrough == nullptr)
    {
        return nullptr;
    }
    if (mEffect != nullptr)
    {
        passThrough->linkToEffectParams(*mEffect);
    }
    // Stored so that the next request finds the same object and the destructor frees it.
    mTranslators[semantic] = passThrough;
    return passThrough;
}

void ZKRMaterialTranslator::getParamSemantics(SemanticSet& semantics) const
{
    for (auto const& entry : mTranslators)
    {
        semantics.insert(entry.first);
    }
}
