#pragma once
#include "game/tools/QXBrushState.h"

class IQXDirtRemovalCalculator;

// Picks the dirt-removal calculator of a brush type.
class QXDirtRemovalCalculatorFactory
{
public:
    // A new calculator the caller owns; null for the scanner and any unknown type.
    static IQXDirtRemovalCalculator* createDirtRemovalCalculator(QXBrushState::BrushType type,
                                                                 QXBrushState const& brush);
};
