#pragma once

class IZKErrorHandler;
class IZKGUIManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKVirtualKeyboardHandler;
class ZKAGameUserSettings;

// Makes the game's keyboard handler for the user's language.
class QXVirtualKeyboardHandlerFactory
{
public:
    // Owned by the caller; null when no memory can be had.
    IZKVirtualKeyboardHandler* createVirtualKeyboardHandler(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                                            IZKUResourceManager& resources,
                                                            ZKAGameUserSettings const& settings,
                                                            IZKErrorHandler& errors) const;
};
