#pragma once

class ZKEntityHandle;
class ZKHavokHeadLookTwist;

// Makes an animal's head-look twist from its head bone ("HeadBoneName", "Head" when missing) and
// its species' limits; some species turn their heads in the graph only and get none.
class JVRHavokHeadLookTwistFactory
{
public:
    static constexpr float kTigerPanLimit = 175.0f;
    static constexpr float kDefaultPanLimit = 135.0f;
    static constexpr float kTiltLimit = 60.0f;

    // A new twist the caller owns, or null (no entity, no behaviour component, a species without).
    ZKHavokHeadLookTwist* create(ZKEntityHandle const& entity) const;
};
