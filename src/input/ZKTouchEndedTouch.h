#pragma once
#include "input/IZKTouch.h"

class ZKRememberedTouch;

// Fires once when a remembered touch has been quiet for a while after firing. It does not run the
// remembered touch: that touch's own owner does, every frame, and it must outlive this one.
class ZKTouchEndedTouch : public IZKTouch
{
public:
    ZKTouchEndedTouch(ZKRememberedTouch const& remembered, float quietTime);

    void reset() override { mArmed = false; }
    bool checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results) override;

private:
    ZKRememberedTouch const& mRemembered;
    float mQuietTime;
    bool mArmed = false;
};
