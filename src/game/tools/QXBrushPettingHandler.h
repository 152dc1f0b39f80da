#pragma once
#include "game/tools/QXBrushHandler.h"

class IZKUMessageHandler;

// The petting hand: a bristled brush that only tells the animal where it is touched; with the
// cursor swap it shows the "Pet" cursor while it strokes.
class QXBrushPettingHandler : public QXBrushHandler
{
public:
    QXBrushPettingHandler(IQXBrushPositionerFactory const& positioners, IIALInputState const& state,
                          QXClosestEntityUnderCursorFinder const& finder, int player, IZKUMessageHandler& bus,
                          bool swapCursor, ZKCursorMotionInfo const& motion);
};
