#pragma once
#include "logic/IZKPropertyMapPredicate.h"

// Accepts an empty slot: its "SpawnedEntity" does not resolve to a live entity.
class QXShowPreviewPredicate final : public IZKPropertyMapPredicate
{
public:
    bool check(IZKPropertyMap& slot) override;
};
