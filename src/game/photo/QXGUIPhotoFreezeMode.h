#pragma once
#include "core/message/ZKUListener.h"
#include "logic/IZKADelayCallback.h"

class ZKADelayTimer;

// Holds the game still after each photo: "Pause" and "HideExhibitPlay" at the first photo, then
// "UnPause", "PhotoFreezeEnded" and "ShowExhibitPlay" kFreezeMilliseconds after the last one.
class QXGUIPhotoFreezeMode final : public ZKUListener, public IZKADelayCallback
{
public:
    static constexpr unsigned int kFreezeMilliseconds = 1000;

    QXGUIPhotoFreezeMode(IZKUMessageHandler& bus, ZKADelayTimer& timer);
    ~QXGUIPhotoFreezeMode() override;

    void processMessage(ZKUMessage const& message) override;
    void handleDelayCallback(unsigned int currentTime) override;
    bool isFrozen() const { return mFrozen; }

private:
    ZKADelayTimer& mTimer;
    bool mFrozen = false;
};
