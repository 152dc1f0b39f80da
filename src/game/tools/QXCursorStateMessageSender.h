#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyVector;
class QXUIManager;

// Sends a player's cursor rotation and progress to the "PlayerCursor" layout as (player, value).
// It reads the UI manager slot at each send, so it may be built before the UI manager exists;
// without the UI manager or the layout nothing is sent.
class QXCursorStateMessageSender
{
public:
    QXCursorStateMessageSender(int player, QXUIManager* const& uiManager);

    void setCursorRotation(float value) { send("setCursorRotation", value); }
    void setCursorProgress(float value) { send("setCursorProgress", value); }

private:
    void send(char const* command, float value);

    ZKURefCountedPtr<IZKPropertyVector> mArguments;
    QXUIManager* const& mUIManager;
};
