#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKAInputHandler.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKStringToken;

// While its input mode is live, the mode's idle cursor (the data map's "IdleCursor", read at each
// activation) is on the player's cursor stack, dimmed when the opacity is under 100. A map without
// "IdleCursor" is reported once and pushes nothing.
class QXInputModeCursorSwitcher : public IZKAInputHandler
{
public:
    static constexpr int kOpaque = 100;

    QXInputModeCursorSwitcher(ZKURefCountedPtr<IZKPropertyMap> data, IZKUMessageHandler& bus, int player,
                              int opacity);

    void activate() override;
    void deactivate() override;
    void update() override {}

private:
    void sendOpacity(int opacity);

    ZKURefCountedPtr<IZKPropertyMap> mData;
    ZKURefCountedPtr<IZKPropertyMap> mMessage;
    ZKStringToken const* mpIdleCursor;
    IZKUMessageHandler& mBus;
    int mOpacity;
};
