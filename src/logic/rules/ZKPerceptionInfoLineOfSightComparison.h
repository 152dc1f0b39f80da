#pragma once
#include "animation/IZKBehaviorComponent.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"

class IZKSettingManager;

// Whether the animal's head sees the object in its slot, as "TestValueBool" (default true)
// expects. A ray from the head bone to just above the object, on the layer that ignores animals,
// is blocked only by something other than the object hit before kVisibleFraction of its length.
// An empty slot or an object that is gone is not visible; without the animal's behaviour graph, a
// current setting or its ray casts nothing can block the view.
class ZKPerceptionInfoLineOfSightComparison final : public IZKComparison
{
public:
    static constexpr float kVisibleFraction = 0.9f;
    // How far above the object's origin the ray ends.
    static constexpr float kTargetRaise = 0.25f;

    ZKPerceptionInfoLineOfSightComparison(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                          IZKSettingManager const& settings);

    bool compare() override { return isVisible() == mExpected; }

private:
    bool isVisible() const;

    ZKPerceptionInfoSlot mSlot;
    IZKSettingManager const& mSettings;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    bool const& mExpected;
};
