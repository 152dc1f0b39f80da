/*
 * Lets code that knows just the factory interface obtain the remote's handler; the factory has no
 * state, so one instance can serve several players.
 */
#pragma once
#include "ui/IZKAGUIInputHandlerFactory.h"

// Makes the remote's GUI input handlers (allocation bucket 13).
class ZKAWiiGUIInputHandlerFactory : public IZKAGUIInputHandlerFactory
{
public:
    IZKAInputHandler* create(IZKGUIManager& gui, ZKGUIMouseUpdater& pointers, ZKAGUICursorHandler& cursors,
                             ZKA2DScreenCursorHandler const& screenCursor, IIALInputState& state, unsigned int player,
                             ZKAInputModeMgr const& modes) const override;
};
