#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"

class IZKGUILayout;
class IZKGUIManager;
class IZKPropertyVector;

// Draws the players' GUI cursors through the one layout "PlayerCursor", by commands: "showCursor"
// and "hideCursor" (player), "bounceCursor" (player), "setAlpha" (player, opacity). The layout is
// opened and looked up on InitializeGUICursors; until it is known no command is sent. The
// argument vectors are built once and overwritten for every command.
class ZKAGUICursorHandler : public ZKUListener
{
public:
    ZKAGUICursorHandler(IZKUMessageHandler& bus, IZKGUIManager& gui, int playerCount);
    ~ZKAGUICursorHandler() override;
    ZKAGUICursorHandler(ZKAGUICursorHandler const&) = delete;
    ZKAGUICursorHandler& operator=(ZKAGUICursorHandler const&) = delete;

    // InitializeGUICursors, TriggerBouncyScaleCursorEffect (the player) and SetCursorOpacity
    // ("PlayerID" and "IntValue", both required).
    void processMessage(ZKUMessage const& message) override;
    // Makes the layout visible first.
    void showCursor(int player);
    void hideCursor(int player);
    void hideAllCursors();
    void setCursorOpacity(int player, int opacity);
    void handleInitializeCursors();
    void handleTriggerCursorBouncyScale(ZKUMessage const& message);

    IZKGUILayout* getCursorLayout() const { return mpLayout; }

private:
    void send(char const* command, int player);

    IZKGUIManager& mGUI;
    int mPlayerCount;
    IZKGUILayout* mpLayout = nullptr;
    ZKURefCountedPtr<IZKPropertyVector> mPlayerArgument;
    ZKURefCountedPtr<IZKPropertyVector> mOpacityArguments;
};
