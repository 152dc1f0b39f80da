#pragma once
// A mesh transform modifier that records what it is given and counts its deaths, and a clock whose
// frame time the test sets.
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "render/model/ZKRMeshTransformModifier.h"

#include <vector>

class RecordingModifier : public ZKRMeshTransformModifier
{
public:
    explicit RecordingModifier(int* deaths = nullptr) : mpDeaths(deaths) {}
    ~RecordingModifier() override
    {
        if (mpDeaths != nullptr)
        {
            ++*mpDeaths;
        }
    }
    void updateTransformModification(float amount, ZKUVector3 const& direction) override
    {
        amounts.push_back(amount);
        lastDirection = direction;
    }
    void setModificationParameters(IZKPropertyMap const&) override { ++parameterCalls; }
    IZKRMeshTransformModifier* clone() const override { return new RecordingModifier(mpDeaths); }

    std::vector<float> amounts;
    ZKUVector3 lastDirection;
    int parameterCalls = 0;

private:
    int* mpDeaths;
};

class FrameClock : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return delta; }
    void update() override {}

    float delta = 1.0f / 30.0f;
};
