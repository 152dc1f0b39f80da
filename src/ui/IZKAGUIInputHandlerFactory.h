#pragma once
class IZKAInputHandler;
class IZKGUIManager;
class ZKGUIMouseUpdater;

// Makes the GUI input handler of one pointer, which feeds that pointer to the GUI manager, and
// registers it with the input manager; destroyGUIInputHandler takes it out again and deletes it.
class IZKAGUIInputHandlerFactory
{
public:
    virtual ~IZKAGUIInputHandlerFactory() = default;
    virtual IZKAInputHandler* createGUIInputHandler(IZKGUIManager& manager, ZKGUIMouseUpdater& pointers,
                                                    int player) = 0;
    virtual void destroyGUIInputHandler(IZKAInputHandler* handler) = 0;
};
