#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"

class IZKPropertyMap;

// In build mode, the player's cursor is opaque over a build item and dimmed to 40 elsewhere, as
// the build items' CursorOverBuildItem says; outside build mode those messages are ignored.
class QXBuildModeCursorOpacityListener : public IZKAInputHandler, public ZKUListener
{
public:
    static constexpr int kDimmed = 40;

    QXBuildModeCursorOpacityListener(IZKUMessageHandler& bus, int player);
    ~QXBuildModeCursorOpacityListener() override;

    void activate() override { mActive = true; }
    void deactivate() override { mActive = false; }
    void update() override {}
    void processMessage(ZKUMessage const& message) override;

private:
    ZKURefCountedPtr<IZKPropertyMap> mMessage;
    int mPlayer;
    bool mActive = false;
};
