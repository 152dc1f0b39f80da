/*
 * Stores a switch and three event names behind the touch-reaction interface; setting them sends
 * nothing and checks nothing, so readers notice a change when they next ask.
 */
#pragma once
#include "core/string/ZKStringToken.h"
#include "entity/IZKTouchReactionInfo.h"

// An animal's touch-reaction switch and event names: off and unnamed until a behaviour state says.
class JVRTouchReactionInfo final : public IZKTouchReactionInfo
{
public:
    bool getEnabled() const override { return mEnabled; }
    void setEnabled(bool enabled) override { mEnabled = enabled; }
    // The name getters return references to the members, so a held reference shows later changes;
    // copy the token to keep the old name.
    ZKStringToken const& getEventPrefixStartTouch() const override { return mStartTouch; }
    ZKStringToken const& getEventPrefixStopTouch() const override { return mStopTouch; }
    ZKStringToken const& getFirstTimeEvent() const override { return mFirstTime; }
    void setEventPrefixStartTouch(ZKStringToken const& prefix) override { mStartTouch = prefix; }
    void setEventPrefixStopTouch(ZKStringToken const& prefix) override { mStopTouch = prefix; }
    void setFirstTimeEvent(ZKStringToken const& event) override { mFirstTime = event; }

private:
    bool mEnabled = false;
    ZKStringToken mStartTouch;
    ZKStringToken mStopTouch;
    ZKStringToken mFirstTime;
};
