#pragma once
#include "logic/rules/IZKComparisonActionContainerFactory.h"

// Feeds a list of pairs to the builder: each element is a vector whose map entries are tests (maps
// with "ComparisonType") or actions (other maps), and whose string token names the pair; other
// entries are ignored. No list builds nothing.
class ZKComparisonActionContainerFactory final : public IZKComparisonActionContainerFactory
{
public:
    IZKResettableAction* create(IZKComparisonActionContainerBuilder& builder, ZKEntityHandle& entity,
                                ZKURefCountedPtr<IZKPropertyVector> pairs,
                                IZKPropertyMap& variableTable) override;

private:
    static void addPair(IZKComparisonActionContainerBuilder& builder, ZKEntityHandle& entity,
                        IZKPropertyVector const& pair, IZKPropertyMap& variableTable);
};
