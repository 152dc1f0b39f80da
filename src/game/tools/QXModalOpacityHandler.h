#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"

class IZKPropertyMap;

// While a modal screen is up, dims the player's cursor to its opacity, unless the inventory screen
// is up; leaving the mode always makes it opaque again.
class QXModalOpacityHandler : public IZKAInputHandler, public ZKUListener
{
public:
    QXModalOpacityHandler(IZKUMessageHandler& bus, int player, int opacity);
    ~QXModalOpacityHandler() override;

    void activate() override;
    void deactivate() override;
    void update() override {}
    // InventoryScreenActivated and InventoryScreenDeactivated.
    void processMessage(ZKUMessage const& message) override;

private:
    void sendOpacity(int opacity);

    ZKURefCountedPtr<IZKPropertyMap> mMessage;
    int mOpacity;
    bool mInventoryUp = false;
};
