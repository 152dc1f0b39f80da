/*
 * Chooses the head-look twist for an animal by its name, after checking that it has a behaviour
 * graph to drive. The checks come before the allocation, so a null result leaves nothing to free.
 */
#include "ai/JVRHavokHeadLookTwistFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "animation/behaviour/ZKHavokHeadLookTwist.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

#include <algorithm>
#include <string_view>

ZKHavokHeadLookTwist* JVRHavokHeadLookTwistFactory::create(ZKEntityHandle const& entity) const
{
    IZKEntity const* const animal = entity.getConst();
    if (animal == nullptr)
    {
        return nullptr;
    }
    auto const* const graph =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    // The property may be missing, or present but holding no component.
    if (graph == nullptr || !*graph)
    {
        return nullptr;
    }
    static ZKStringToken const head("Head");
    ZKStringToken const bone = animal->getStringToken(kHeadBoneNameToken, head);
    std::string_view const name = animal->getName().getStr().c_str();
    // Whole names are compared, case included, so any other variant of these species gets a twist.
    constexpr std::string_view kWithout[] = {"Zebra1", "Zebra2", "Zebra3", "Giraffe1"};
    if (std::ranges::find(kWithout, name) != std::end(kWithout))
    {
        return nullptr;
    }
    ZKUVector3 const forward(0, 0, 1);
    ZKUVector3 const up(0, 1, 0);
    // The tiger has its own reference axis, a wider pan limit and other rates; the tilt limit is
    // the same for both twists.
    if (name == "Tiger")
    {
        return new (JVRAllocBuckets::kControllers) ZKHavokHeadLookTwist(
            graph->get(), forward, up, bone, ZKUVector3(1, 0, 0), kTigerPanLimit, kTiltLimit, 3.0f, 0.6f, 0.3f);
    }
    return new (JVRAllocBuckets::kControllers) ZKHavokHeadLookTwist(
        graph->get(), forward, up, bone, ZKUVector3(0, 0, -1), kDefaultPanLimit, kTiltLimit, 10.0f, 0.5f, 0.3f);
}
