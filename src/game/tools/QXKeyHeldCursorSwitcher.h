#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUMessageHandler;
class ZKStringToken;

// While command 0 is held, the tool's active cursor (the data map's "ActiveCursor", read at each
// push) is on the player's cursor stack; it comes off on release and when the mode ends. A map
// without "ActiveCursor" is reported once and pushes nothing.
class QXKeyHeldCursorSwitcher : public IZKAInputHandler
{
public:
    QXKeyHeldCursorSwitcher(IIALInputState const& state, ZKURefCountedPtr<IZKPropertyMap> data, IZKUMessageHandler& bus,
                            int player);

    void activate() override {}
    void deactivate() override;
    void update() override;
    void pushCursor();
    void popCursor();

    // The initializer binds command 0.
    ZKInputCommandInterpreter& getCommandInterpreter() { return mCommands; }

private:
    bool mPushed = false;
    ZKInputCommandInterpreter mCommands;
    ZKURefCountedPtr<IZKPropertyMap> mData;
    ZKStringToken const* mpActiveCursor;
    IZKUMessageHandler& mBus;
    int mPlayer;
    IIALInputState const& mState;
};
