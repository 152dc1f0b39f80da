#pragma once
#include "game/tools/IQXDirtRemovalCalculator.h"

struct QXBrushState;

// The hose works at a constant rate.
class QXHoseDirtRemovalCalculator : public IQXDirtRemovalCalculator
{
public:
    explicit QXHoseDirtRemovalCalculator(QXBrushState const&) {}
    float calcDirtRemoval() const override { return 1.0f; }
};
