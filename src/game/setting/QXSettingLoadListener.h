#pragma once
#include "core/message/ZKUListener.h"

// Records whether a setting has been activated since start-up.
class QXSettingLoadListener : public ZKUListener
{
public:
    explicit QXSettingLoadListener(IZKUMessageHandler& bus);

    void processMessage(ZKUMessage const& message) override;
    bool isLoaded() const { return mLoaded; }

private:
    bool mLoaded = false;
};
