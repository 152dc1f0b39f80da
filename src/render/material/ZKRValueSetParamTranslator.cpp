/*
 * Keeps a map from set index to the appliers it owns and uses it in both directions. Writing asks
 * the derived class for an index and runs that set's appliers; reading compares the sets with the
 * block and has the derived class produce the matching value. Linking reaches the appliers of
 * every set, so any of them can be selected later.
 */
#include "render/material/ZKRValueSetParamTranslator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRParamApplier.h"

#include <algorithm>

ZKRValueSetParamTranslator::ZKRValueSetParamTranslator(ZKRValueSetParamTranslator const& other)
{
    for (auto const& [index, appliers] : other.mSets)
    {
        for (ZKRParamApplier const* applier : appliers)
        {
            // The copy needs appliers of its own, since each translator deletes those it holds. A
            // null from the allocation is ignored by addParamApplier.
            addParamApplier(index, new (kCloneBucket) ZKRParamApplier(*applier));
        }
    }
}

ZKRValueSetParamTranslator::~ZKRValueSetParamTranslator()
{
    for (auto& set : mSets)
    {
        for (ZKRParamApplier* applier : set.second)
        {
            delete applier;
        }
    }
}

void ZKRValueSetParamTranslator::addParamApplier(unsigned int index, ZKRParamApplier* applier)
{
    if (applier != nullptr)
    {
        mSets[index].push_back(applier);
    }
}

void ZKRValueSetParamTranslator::applyParam(RALEffectSemantic const&, ZKRMaterialParamConstValue const& value,
                                            ZKRMaterialParamDataBlock const& block) const
{
    unsigned int index = 0;
    if (!getParamSetIndex(value, index))
    {
        return;
    }
    auto const set = mSets.find(index);
    if (set == mSets.end())
    {
        return;
    }
    for (ZKRParamApplier const* applier : set->second)
    {
        applier->applyParam(block);
    }
}

void ZKRValueSetParamTranslator::getParamValue(RALEffectSemantic const&, ZKRMaterialParamValue& value,
                                               ZKRMaterialParamDataBlock const& block) const
{
    for (auto const& [index, appliers] : mSets)
    {
        // The map runs in rising index order and the loop does not stop at a match, so a later
        // match overwrites an earlier one: if sets 1 and 3 both match, the value ends as that of
        // 3.
        if (std::all_of(appliers.begin(), appliers.end(),
                        [&](ZKRParamApplier const* applier)
                        { return applier->checkParamIsWhatWeApply(block); }))
        {
            getValueForSetIndex(index, value);
        }
    }
}

void ZKRValueSetParamTranslator::linkToEffectParams(ZKREffect& effect)
{
    for (auto& set : mSets)
    {
        for (ZKRParamApplier* applier : set.second)
        {
            applier->linkToEffectParams(effect);
        }
    }
}
