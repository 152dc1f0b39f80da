#pragma once
#include "game/tools/IQXDirtRemovalCalculator.h"

struct QXBrushState;

// A mud hand slaps a large amount on the frame it lands, then works as a bristled brush.
class QXMudHandDirtyingCalculator : public IQXDirtRemovalCalculator
{
public:
    static constexpr float kFirstContact = 1000.0f;

    explicit QXMudHandDirtyingCalculator(QXBrushState const& brush) : mBrush(brush) {}
    float calcDirtRemoval() const override;

private:
    QXBrushState const& mBrush;
};
