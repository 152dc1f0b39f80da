// The attachment part of a frame's entity update: 500 entity attachments (100 parents with 5
// children each) updated through the game's attachment manager, beside the reference of the same
// 500 placements written in a plain loop.
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/platform/SALWii.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "game/entity/QXEntityAttachmentComponent.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/IZKModelComponent.h"
#include "resource/eMotionType.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
// Spawns parents and children, hangs the children through the attachment manager and times a frame
// in which all parents move and the children follow. Both benchmarks build the same
// AttachmentWorld and move its parents the same way; one then calls the manager's update, the
// other places each child itself. The plain loop finds a child's parent by index, so it depends on
// the order in which the constructor fills the two lists. The main function reports the manager's
// time and its ratio to the plain loop.
constexpr unsigned int kParents = 100;
constexpr unsigned int kChildrenPerParent = 5;
constexpr unsigned int kAttachments = kParents * kChildrenPerParent;

// A model without bones: children hang on their parents' origins.
class AttachmentBenchModel : public IZKModelComponent
{
public:
    bool findBoneByName(ZKStringToken const&, ZKBone&) const override { return false; }
    bool getBoneTransformOrigPoseModelSpace(ZKBone const&, ZKUTransform&) const override { return false; }
    using IZKModelComponent::getBoneTransformOrigPoseModelSpace;
    bool getDummyTransformModelSpace(ZKStringToken const&, ZKUTransform&) const override { return false; }
    void scaleSkeleton(float) const override {}
};

// Child 3 of a parent sits at (3, 1, 0). The world's set-up and the plain loop both use this
// function, so the two benchmarks aim for the same placements.
ZKUTransform attachmentBenchOffset(unsigned int index)
{
    ZKUTransform offset;
    offset.setTranslation({static_cast<float>(index), 1.0f, 0.0f});
    return offset;
}

// Moving (Dynamic) parents and their Dynamic children, hung through the manager: a child of a
// Fixed parent would stop following it after its first placements.
struct AttachmentWorld
{
    AttachmentWorld()
    {
        // The property runtime, the platform layer and the message types are set up before the
        // first entity is spawned.
        propertyRuntime();
        SAL::setInstance(&sal);
        ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // One counter serves parents and children, so no GUID repeats: the first parent is 1 with
        // children 2 to 6, the second is 7 with children 8 to 12.
        unsigned int guid = 1;
        for (unsigned int p = 0; p < kParents; ++p)
        {
            IZKEntity& parent = spawn(guid++, kMotionDynamic);
            parent.setProperty(kModelComponentToken, model, kAllocBucketGeneral);
            // The parent gets its model and an attachment component tied to the manager's registry
            // before any child is hung on it.
            parent.setProperty(kAttachmentComponentToken,
                               ZKURefCountedPtr<IZKEntityAttachmentComponent>(new (kAllocBucketGeneral)
                                                                                  QXEntityAttachmentComponent(
                                                                                      &attachments.getRegistry())),
                               kAllocBucketGeneral);
            parents.push_back(&parent);
            for (unsigned int c = 0; c < kChildrenPerParent; ++c)
            {
                IZKEntity& child = spawn(guid++, kMotionDynamic);
                attachments.parentAttachment(&child, &parent, ZKStringToken(), attachmentBenchOffset(c));
                // Children are stored parent by parent, so child i belongs to parent i / 5.
                children.push_back(&child);
            }
        }
        // Makes the first placements here, so that the timed loop measures only the repeated
        // updates.
        attachments.update();
    }
    ~AttachmentWorld()
    {
        // Children are detached while the entities still exist, and only then are the entities
        // deleted. The message types and the platform layer go last.
        for (IZKEntity* const parent : parents)
        {
            attachments.orphanAllAttachments(parent);
        }
        manager.deleteAllEntities(true);
        ZKUMessageTypeManager::shutdown();
        SAL::setInstance(nullptr);
    }

    IZKEntity& spawn(unsigned int guid, eMotionType motion)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kMotionTypeToken, motion, kAllocBucketGeneral);
        // The property map already holds the GUID and motion type when the entity is built from
        // it. The local pointer ends with this call, so the returned reference relies on the
        // manager keeping the entity after adopt().
        ZKURefCountedPtr<IZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
        manager.adopt(entity);
        manager.addEntityToWorld(*entity);
        return *entity;
    }
    // Moves every parent, as a frame's simulation does.
    void moveParents(float x)
    {
        for (IZKEntity* const parent : parents)
        {
            ZKUTransform placement;
            placement.setTranslation({x, 0.0f, 0.0f});
            parent->setWorldTransform(placement, false);
        }
    }

    SALWii sal;
    // The manager and the attachments are built with a reference to this bus, so it must be
    // declared before them and is destroyed after them.
    ZKUMessageManager bus;
    TestEntityMgr manager{bus};
    ZKDefaultErrorHandler errors;
    QXEntityAttachmentMgr attachments{bus, errors};
    // One model is shared by all parents.
    ZKURefCountedConstPtr<IZKModelComponent> model{new (kAllocBucketGeneral) AttachmentBenchModel};
    std::vector<IZKEntity*> parents;
    std::vector<IZKEntity*> children;
};

void BM_AttachmentMgrUpdate(benchmark::State& state)
{
    AttachmentWorld world;
    float x = 0.0f;
    for (auto _ : state)
    {
        // The growing x gives the parents a new placement in each iteration. The cost of moving
        // them is part of both benchmarks' times.
        world.moveParents(x += 1.0f);
        world.attachments.update();
    }
    benchmark::DoNotOptimize(world.children.back()->getWorldTranslation());
}

// The reference: the same placements, each child set to its offset in its parent's frame.
void BM_PlainPlacementLoop(benchmark::State& state)
{
    AttachmentWorld world;
    float x = 0.0f;
    for (auto _ : state)
    {
        world.moveParents(x += 1.0f);
        for (unsigned int i = 0; i < kAttachments; ++i)
        {
            // For i = 13 this is parent 2, and the child takes offset 3. With the parents at x the
            // child lands at (x + 3, 1, 0).
            ZKUTransform const& frame = world.parents[i / kChildrenPerParent]->getWorldTransform();
            world.children[i]->setWorldTransform(attachmentBenchOffset(i % kChildrenPerParent) * frame, true);
        }
    }
    benchmark::DoNotOptimize(world.children.back()->getWorldTranslation());
}

// The callback in main prints this time as microseconds without converting it, so the unit here
// and the text there must change together.
BENCHMARK(BM_AttachmentMgrUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPlacementLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            if (times.count("BM_AttachmentMgrUpdate") != 0)
            {
                std::printf("500 attachments updated: %.1f us a frame (target, with 2,000 controllers: under 1 ms)\n",
                            times.at("BM_AttachmentMgrUpdate"));
            }
            // The ratio needs both results and a divisor above zero, while the time alone is
            // printed whenever the manager's benchmark has run.
            if (times.count("BM_AttachmentMgrUpdate") != 0 && times.count("BM_PlainPlacementLoop") != 0 &&
                times.at("BM_PlainPlacementLoop") > 0)
            {
                std::printf("attachment manager / plain placement loop: %.2fx\n",
                            times.at("BM_AttachmentMgrUpdate") / times.at("BM_PlainPlacementLoop"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
