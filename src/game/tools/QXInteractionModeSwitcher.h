#pragma once
#include "core/message/ZKUListener.h"

class ZKInteractionModeType;

// Puts a player's interaction mode to the one a "SetInteractionMode" message names for that player,
// in the mode object its triggers, senders and finders share. Messages of other players, and those
// naming no mode, change nothing.
class QXInteractionModeSwitcher : public ZKUListener
{
public:
    QXInteractionModeSwitcher(ZKInteractionModeType& mode, IZKUMessageHandler& bus, int player);
    ~QXInteractionModeSwitcher() override;
    QXInteractionModeSwitcher(QXInteractionModeSwitcher const&) = delete;
    QXInteractionModeSwitcher& operator=(QXInteractionModeSwitcher const&) = delete;

    void processMessage(ZKUMessage const& message) override;

private:
    ZKInteractionModeType& mMode;
    int mPlayer;
};
