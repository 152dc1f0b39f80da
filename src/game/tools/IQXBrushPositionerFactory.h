#pragma once

class IIALInputState;
class IQXBrushPositioner;
class QXClosestEntityUnderCursorFinder;
struct QXBrushState;

// Makes the positioner of each brush handler.
class IQXBrushPositionerFactory
{
public:
    virtual ~IQXBrushPositionerFactory() = default;
    // A new positioner the caller owns.
    virtual IQXBrushPositioner* createBrushPositioner(QXBrushState& brush, IIALInputState const& state,
                                                      QXClosestEntityUnderCursorFinder const& finder) const = 0;
};
