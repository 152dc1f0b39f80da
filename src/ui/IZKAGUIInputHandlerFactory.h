#pragma once
class IIALInputState;
class IZKAInputHandler;
class IZKGUIManager;
class ZKA2DScreenCursorHandler;
class ZKAGUICursorHandler;
class ZKAInputModeMgr;
class ZKGUIMouseUpdater;

// Makes the GUI input handler of one player, which feeds that player's pointer and buttons to the
// GUI; the caller owns it and registers it with the input manager.
class IZKAGUIInputHandlerFactory
{
public:
    virtual ~IZKAGUIInputHandlerFactory() = default;
    virtual IZKAInputHandler* create(IZKGUIManager& gui, ZKGUIMouseUpdater& pointers, ZKAGUICursorHandler& cursors,
                                     ZKA2DScreenCursorHandler const& screenCursor, IIALInputState& state,
                                     unsigned int player, ZKAInputModeMgr const& modes) const = 0;
};
