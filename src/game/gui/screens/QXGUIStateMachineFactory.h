#pragma once

class IZKUMessageHandler;
class QXGUIStateMachine;

// Makes the game's screen flow: the whole state table, started in "MainMenu" without a message.
class QXGUIStateMachineFactory
{
public:
    // Null only when there is no memory.
    static QXGUIStateMachine* createGUIStateMachine(IZKUMessageHandler& bus);
    static void destroyGUIStateMachine(QXGUIStateMachine* machine);
};
