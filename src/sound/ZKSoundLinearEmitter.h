#pragma once
#include "sound/ZKSoundEmitterBase.h"

#include <vector>

// An emitter that follows the listener along a line of points (a fence, a stream): twice a second
// it moves to the point of the line nearest the listener. Fewer than two points leave it where it
// stands.
class ZKSoundLinearEmitter : public ZKSoundEmitterBase
{
public:
    static constexpr int kType = 3;
    static constexpr float kUpdateInterval = 0.5f;

    ZKSoundLinearEmitter(ZKURefCountedPtr<IZKPropertyMap> data, IZKSoundManager& sound, unsigned int guid);

    void update(float seconds) override;
    int getType() const override { return kType; }
    void updateEmitterPositionOnSpline();

private:
    std::vector<ZKUVector3> mPoints;
    float mTimeSinceUpdate = 0.0f;
};
