/*
 * Maps a brush type to a newly allocated calculator built on the given brush. The mud hand goes
 * through the same path, although its calculator dirties.
 */
#include "game/tools/QXDirtRemovalCalculatorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXBristledDirtRemovalCalculator.h"
#include "game/tools/QXHoseDirtRemovalCalculator.h"
#include "game/tools/QXMudHandDirtyingCalculator.h"

namespace
{
constexpr eAllocBucket kQXDirtRemovalCalculatorBucket = static_cast<eAllocBucket>(13);
} // namespace

IQXDirtRemovalCalculator* QXDirtRemovalCalculatorFactory::createDirtRemovalCalculator(QXBrushState::BrushType type,
                                                                                      QXBrushState const& brush)
{
    // The choice rests on type alone; brush is just passed to the constructor.
    switch (type)
    {
    case QXBrushState::Bristled:
        return new (kQXDirtRemovalCalculatorBucket) QXBristledDirtRemovalCalculator(brush);
    case QXBrushState::Hose:
        return new (kQXDirtRemovalCalculatorBucket) QXHoseDirtRemovalCalculator(brush);
    case QXBrushState::MudHand:
        return new (kQXDirtRemovalCalculatorBucket) QXMudHandDirtyingCalculator(brush);
    default:
        // Callers must test for null before using the result.
        return nullptr;
    }
}
