#pragma once
#include "entity/render/ZKCameraToWorldDirectionCalculator.h"
#include "game/tools/IQXRolloverInputResponse.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUTimekeeper;

// Pushes the picked entity's body away from the viewer, along the pointer's picking ray, by the
// map's "ImpulseScale" (read live; written as 1.0 when missing) per second of the frame.
class QXRolloverApplyForceFromCameraResponse : public IQXRolloverInputResponse
{
public:
    QXRolloverApplyForceFromCameraResponse(IZKRCameraMgr const& cameras, IZKUTimekeeper const& time,
                                           IIALInputState const& state, IZKPropertyMap& map);

    void activate() override {}
    void deactivate() override {}
    void reinitialize() override {}
    void onEntityGained(ZKRayPickOutput&) override {}
    void onEntityLost() override {}
    void doResponse(ZKRayPickOutput& pick) override;

private:
    ZKCameraToWorldDirectionCalculator mDirections;
    IZKUTimekeeper const& mTime;
    IIALInputState const& mState;
    float const& mScale;
};
