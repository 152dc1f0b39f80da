/*
 * Builds the remote's input handler for one player from the services passed in.
 */
#include "ui/ZKAWiiGUIInputHandlerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "ui/ZKAWiiGUIInputHandler.h"

IZKAInputHandler* ZKAWiiGUIInputHandlerFactory::create(IZKGUIManager& gui, ZKGUIMouseUpdater& pointers,
                                                       ZKAGUICursorHandler& cursors,
                                                       ZKA2DScreenCursorHandler const& screenCursor,
                                                       IIALInputState& state, unsigned int player,
                                                       ZKAInputModeMgr const& modes) const
{
    // The factory keeps no pointer to the new handler. The handler holds references to all
    // arguments except the player number, so those objects must outlive it.
    return new (static_cast<eAllocBucket>(13))
        ZKAWiiGUIInputHandler(gui, pointers, cursors, screenCursor, state, player, modes);
}
