#pragma once
#include "core/string/ZKStringToken.h"
#include "game/tools/IQXBrushEffectHandler.h"

class IZKUMessageHandler;
struct QXBrushState;

// A brush effect that shows its cursor (the petting hand's "Pet") on the frames where the brush
// touches its target with the action held, and takes it off as soon as either stops or the brush
// leaves the world.
class QXCursorSwapOnBrushHandler : public IQXBrushEffectHandler
{
public:
    QXCursorSwapOnBrushHandler(QXBrushState const& brush, ZKStringToken const& cursorName, int player,
                               IZKUMessageHandler& bus)
        : mCursorName(cursorName), mBrush(brush), mPlayer(player), mBus(bus)
    {
    }

    void handleBrushAddedToWorld() override {}
    void handleBrushRemovedFromWorld() override;
    void handleTargetChanged() override {}
    void update() override;
    void addCursor();
    void removeCursor();

private:
    bool mPushed = false;
    ZKStringToken mCursorName;
    QXBrushState const& mBrush;
    int mPlayer;
    IZKUMessageHandler& mBus;
};
