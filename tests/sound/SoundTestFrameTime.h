#pragma once
// A frame clock for sound tests: frames of the delta set, no time since start-up unless set.
#include "core/math/IZKUTimekeeper.h"

class SoundTestFrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return delta; }
    void update() override {}
    float now = 0.0f;
    float delta = 1.0f / 30.0f;
};
