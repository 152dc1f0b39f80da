#pragma once
#include "ui/ZKUICursorAnimation.h"
#include "ui/ZKUICursorSetter.h"
#include "ui/ZKUICursorStack.h"

class IZKGUILayout;

// One player's on-screen cursor: its stack of images, the setter that shows them through the
// cursor layout, and its one-off animations.
class ZKUICursor
{
public:
    // layout may be null: the stack is kept but nothing is shown.
    ZKUICursor(IZKUMessageHandler& bus, IZKGUILayout* layout, int player);
    ZKUICursor(ZKUICursor const&) = delete;
    ZKUICursor& operator=(ZKUICursor const&) = delete;

    void pushCursor(ZKUnicodeString const& image, ZKStringToken const& owner) { mStack.pushCursor(image, owner); }
    void popCursor(ZKStringToken const& owner) { mStack.popCursor(owner); }
    void clearCursorStack() { mStack.clearCursorStack(); }
    void playCursorAnimation(ZKUnicodeString const& image) { mAnimation.play(image); }
    ZKUICursorStack const& getStack() const { return mStack; }

private:
    ZKUICursorSetter mSetter;
    ZKUICursorStack mStack;
    ZKUICursorAnimation mAnimation;
};
