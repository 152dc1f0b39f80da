#pragma once
#include "core/math/ZKUTransform.h"
#include "animation/IZKBehaviorComponent.h"

// A behaviour graph that has no bones, variables or events and does nothing when stepped. Fakes
// that answer a few questions derive from it and override only those.
class NullBehaviorComponent : public IZKBehaviorComponent
{
public:
    bool getBoneTransform(ZKStringToken const&, ZKUTransform&) const override { return false; }
    bool getBoneTransform(int, ZKUTransform&) const override { return false; }
    ZKUTransform getHeadBoneTransform() const override { return {}; }
    bool getVariableValue(ZKStringToken const&, float&) const override { return false; }
    bool getVariableValueInt(ZKStringToken const&, int&) const override { return false; }
    void setVariableValue(ZKStringToken const&, float) override {}
    void setVariableValueInt(ZKStringToken const&, int) override {}
    void setVariableValueBool(ZKStringToken const&, bool) override {}
    void addEvent(ZKStringToken const&) override {}
    void update(float) override {}
    void generate(float, ZKUTransform&) override {}
};
