// One frame's geometry collection of the view renderer over 200 entity render models (one group,
// the shadow pass disabled on every entity, so each model saves and restores the pass flags)
// beside calling the 200 models' own collection directly: the difference is the view renderer's
// own cost per frame.
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/platform/SALWii.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/render/MeshModifierFakes.h"
#include "entity/render/ZKAddEntityToViewMsg.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKViewRenderer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/IZKRModel.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRProcessMap.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include "support/PropertyRuntime.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
// Sets two routes to the same trivial work side by side: 200 models that only count their
// collection, reached through a view renderer or called in a plain loop. View builds the world for
// both: it registers message types, creates the renderer, and announces each entity on the bus so
// that the renderer has a model for it. The counting models share the counter View::collected,
// which the first benchmark checks after its loop. At the end main prints the ratio and the
// difference of the two times.
constexpr unsigned int kModels = 200;

// A model whose collection only counts, so that what is measured is the way to it.
class CountingModel : public IZKRModel
{
public:
    // The counter is held by reference, so it has to outlive the model and its clones.
    explicit CountingModel(unsigned long& count) : IZKRModel(ZKUResourceName(u"Counting")), mCount(count) {}
    void collectGeometry(int, ZKRProcessMap&, ZKUTransform const&, ZKRSkeleton const*) override { ++mCount; }
    ZKURefCountedPtr<IZKRModel> clone() const override
    {
        // A clone counts into the same counter, so the total stays right whether the renderer
        // collects the loaded model or copies of it.
        return ZKURefCountedPtr<IZKRModel>(new CountingModel(mCount));
    }

private:
    unsigned long& mCount;
};

class OneModel : public NullResourceManager
{
public:
    explicit OneModel(ZKURefCountedPtr<IZKRModel> model) : mModel(std::move(model)) {}
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // Name, type and drive are ignored: each load gives the one model made at construction.
        return mModel;
    }

private:
    ZKURefCountedPtr<IZKRModel> mModel;
};

// kModels entities in the "Animals" group of a view renderer.
struct View
{
    View()
    {
        // Installs the map allocator and value pools before the first property map or value is
        // made below.
        propertyRuntime();
        SAL::setInstance(&sal);
        ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // Created before the loop, which dispatches a message for each entity and then asks this
        // renderer for that entity's model.
        view = new ZKViewRenderer(bus, resources, nullptr, meshModifiers, errors);
        // One vector with the single token "shadow" serves all 200 maps.
        ZKURefCountedPtr<IZKPropertyVector> const passes(new ZKPropertyVector(1));
        passes->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                           kAllocBucketGeneral, ZKStringToken("shadow")));
        // GUIDs run from 1 to kModels inclusive, so each entity has its own and none has 0.
        for (unsigned int guid = 1; guid <= kModels; ++guid)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map(
                ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
            map->setProperty(kModelNameToken, ZKUResourceName(u"Counting"), kAllocBucketGeneral);
            map->setProperty(kDisabledPassesToken, passes, kAllocBucketGeneral);
            ZKURefCountedPtr<IZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
            manager.adopt(entity);
            manager.addEntityToWorld(*entity);
            // The message has to come before getRendererForEntity, which looks up what the message
            // made the renderer add.
            bus.dispatchMessage(ZKAddEntityToViewMsg(entity.get(), groups[0]));
            models.push_back(view->getRendererForEntity(*entity));
        }
    }
    ~View()
    {
        // The renderer goes first, while the entities and the bus it was built on still exist; the
        // message types follow once the entities are deleted.
        delete view;
        manager.deleteAllEntities(true);
        ZKUMessageTypeManager::shutdown();
        // The global pointer refers to the member sal, which is destroyed after this body, so it
        // is cleared here.
        SAL::setInstance(nullptr);
    }

    SALWii sal;
    ZKUMessageManager bus;
    TestEntityMgr manager{bus};
    RecordingErrorHandler errors;
    // Declared before resources, whose initializer hands a reference to it to the model.
    unsigned long collected = 0;
    OneModel resources{ZKURefCountedPtr<IZKRModel>(new CountingModel(collected))};
    FrameClock clock;
    ZKEntityMeshTransformModifier meshModifiers{bus, clock};
    // A raw pointer because the renderer can only be made in the constructor's body, after the
    // message types are registered; the destructor deletes it.
    ZKViewRenderer* view = nullptr;
    std::vector<ZKIdentifier> const groups{ZKIdentifier(ZKStringToken("Animals"))};
    std::vector<IZKEntityRenderer*> models;
    ZKRProcessMap map{true, errors};
};

void BM_ViewRendererCollect(benchmark::State& state)
{
    View view;
    for (auto _ : state)
    {
        view.view->collectGeometry(1, view.map, view.groups, nullptr);
    }
    // Proves that the timed loop did the work: 1,000 iterations have to leave exactly 200,000 in
    // the counter. A renderer that skipped entities would otherwise just look fast.
    if (view.collected != static_cast<unsigned long>(state.iterations()) * kModels)
    {
        state.SkipWithError("not every model was collected");
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kModels));
}

void BM_ModelsCollectDirectly(benchmark::State& state)
{
    // Only the process map and the counter are used here; the models are made below, outside the
    // renderer.
    View view;
    ZKUTransform const world;
    std::vector<ZKURefCountedPtr<IZKRModel>> models;
    for (unsigned int i = 0; i < kModels; ++i)
    {
        models.push_back(ZKURefCountedPtr<IZKRModel>(new CountingModel(view.collected)));
    }
    for (auto _ : state)
    {
        for (ZKURefCountedPtr<IZKRModel> const& model : models)
        {
            model->collectGeometry(1, view.map, world, nullptr);
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kModels));
}

// The summary in main prints the difference as "us" without converting it, so both benchmarks have
// to stay in microseconds.
BENCHMARK(BM_ViewRendererCollect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelsCollectDirectly)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // A filter on the command line can leave either benchmark out, and the direct time is
            // a divisor.
            if (times.count("BM_ViewRendererCollect") != 0 && times.count("BM_ModelsCollectDirectly") != 0 &&
                times.at("BM_ModelsCollectDirectly") > 0)
            {
                // With 30 us through the renderer and 10 us directly this prints 3.0x and 20.00
                // us.
                std::printf("view renderer / direct model collection (200 models): %.1fx, %.2f us of its own "
                            "per frame\n",
                            times.at("BM_ViewRendererCollect") / times.at("BM_ModelsCollectDirectly"),
                            times.at("BM_ViewRendererCollect") - times.at("BM_ModelsCollectDirectly"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
