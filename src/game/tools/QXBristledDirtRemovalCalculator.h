#pragma once
#include "game/tools/IQXDirtRemovalCalculator.h"

struct QXBrushState;

// A bristled brush works as far as the pointer moved this frame (in screen pixels).
class QXBristledDirtRemovalCalculator : public IQXDirtRemovalCalculator
{
public:
    explicit QXBristledDirtRemovalCalculator(QXBrushState const& brush) : mBrush(brush) {}
    float calcDirtRemoval() const override;
    // The length of the brush's motion this frame; 0 for none.
    static float motionLength(QXBrushState const& brush);

private:
    QXBrushState const& mBrush;
};
