// Sampling a clip, blending and converting a pose allocate nothing: plain new is counted here for
// the whole platform test executable.
#include "platform/physkit/SceneFileTestSupport.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaPoseBlend.h"
#include "animkit/hkaSkeletonUtils.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "physkit/hkRootLevelContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace
{
std::atomic<unsigned long> gSamplingAllocationTestNews{0};
} // namespace

void* operator new(std::size_t size)
{
    gSamplingAllocationTestNews.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// The replaced new takes its blocks from malloc, so free is their match; optimised builds of GCC
// cannot see that through the replacement and warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

TEST(SamplingAllocationTest, SamplingBlendingAndModelSpaceAllocateNothing)
{
    hkLoader loader;
    hkRootLevelContainer* root = loadBytes(
        loader, readFileBytes(std::string(ZK_SAMPLE_DISC) +
                              "/data/00_Retail/Animals/Tapir/Animation/Walk/00_Retail/Tapir_Walk_Loop.xml"));
    ASSERT_NE(root, nullptr);
    auto* container = static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
    hkaDefaultAnimationControl walk(container->m_bindings[0]);
    hkaDefaultAnimationControl other(container->m_bindings[0]);
    other.setLocalTime(0.5f);
    hkQsTransform a[22], b[22], model[22];
    hkInt16 parents[22];
    for (int i = 0; i < 22; ++i)
        parents[i] = static_cast<hkInt16>(i - 1);

    unsigned long const before = gSamplingAllocationTestNews.load();
    for (int frame = 0; frame < 60; ++frame)
    {
        walk.update(1.0f / 30.0f);
        other.update(1.0f / 30.0f);
        walk.samplePose(a, 22);
        other.samplePose(b, 22);
        hkaPoseBlend::blend(22, a, b, 0.3f, a);
        hkaSkeletonUtils::transformLocalPoseToModelPose(22, parents, a, model);
    }
    EXPECT_EQ(gSamplingAllocationTestNews.load() - before, 0u);
    EXPECT_GT(gSamplingAllocationTestNews.load(), 0u); // the counter sees the test's own news
}
