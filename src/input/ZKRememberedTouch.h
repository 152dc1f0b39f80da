#pragma once
#include "input/IZKTouch.h"

#include <memory>

class IZKUTimekeeper;

// A touch that remembers when its inner touch last fired.
class ZKRememberedTouch : public IZKTouch
{
public:
    // Takes ownership of the inner touch.
    ZKRememberedTouch(IZKTouch* inner, IZKUTimekeeper const& time);

    void reset() override;
    bool checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results) override;
    // The whole time since start-up when it has not fired since its reset.
    float getTimeSinceLastTouch() const;

private:
    std::unique_ptr<IZKTouch> mInner;
    IZKUTimekeeper const& mTime;
    float mLastTouchTime = 0.0f;
};
