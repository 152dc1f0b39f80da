#pragma once
#include "core/message/ZKUListener.h"

class IZKGUILayout;
class IZKGUIManager;

// The first remote's lost-remote message: while player 0 has lost input focus, the error dialog
// shows "{id:PLWII_CONT_10}" (type 0, in front of every other error). The message is asked for
// only when its text localises. Other players' focus changes are ignored.
class QXLostInputFocusHandler final : public ZKUListener
{
public:
    QXLostInputFocusHandler(IZKUMessageHandler& bus, IZKGUIManager& gui);

    void processMessage(ZKUMessage const& message) override;
    bool isShowing() const { return mShowing; }

private:
    void showMessage();
    void hideMessage();

    IZKGUIManager& mGUI;
    IZKGUILayout* mpLayout;
    bool mShowing = false;
};
