#pragma once
#include "core/message/ZKUListener.h"

class ZKUICursorSetter;
class ZKUICursorStack;
class ZKUnicodeString;

// A one-off animated cursor: its image is shown without touching the stack, and when the cursor
// layout says this player's animation ended, the stack's top image returns.
class ZKUICursorAnimation : public ZKUListener
{
public:
    ZKUICursorAnimation(IZKUMessageHandler& bus, ZKUICursorSetter& setter, ZKUICursorStack& stack, int player);
    ~ZKUICursorAnimation() override;
    ZKUICursorAnimation(ZKUICursorAnimation const&) = delete;
    ZKUICursorAnimation& operator=(ZKUICursorAnimation const&) = delete;

    void play(ZKUnicodeString const& image);
    // AnimatedCursorFinishedAnimation carrying this player.
    void processMessage(ZKUMessage const& message) override;

private:
    ZKUICursorSetter& mSetter;
    ZKUICursorStack& mStack;
    int mPlayer;
};
