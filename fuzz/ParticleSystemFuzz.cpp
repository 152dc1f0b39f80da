// Reads the bytes as a particle-system file through the particle-system loader (the path a package
// member takes), makes a system from the description and runs it: frames of several lengths, a
// move, a copy, its geometry collected, its emitters stopped until it ends.
#include "BytesFile.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "render/IZKRProcessList.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleSystem.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "render/particle/ZKRParticleSystemDescLoader.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <cstdint>

namespace
{
// A description is loaded from the input, a system is made from it, and the system is driven in
// two ways. It's first updated directly with chosen frame lengths while its geometry goes to a
// list that only counts; then, with its emitters killed, it's advanced through the shared manager.
// The manager, the clock and the error handler last for the whole process, so each run clears the
// old reports at its start and empties the manager at its end.
class ParticleFuzzFrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    // A constant frame length makes a run depend on its input alone and not on real time.
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// Takes every piece of geometry and draws none.
class ParticleFuzzList : public IZKRProcessList
{
public:
    void Process() override {}
    void Add(ZKRProcessListEntry const&) override { ++added; }
    bool IsEmpty() const override { return added == 0; }
    void Reset() override { added = 0; }
    void DeleteContainer() override {}
    int added = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sAllocator = new ZKUXMLPoolAllocator<8, 1, 1, 2, 8, 16>();
    static ParticleFuzzFrameTime const sTime;
    static RecordingErrorHandler sErrors;
    // Made on the first run only. The static data and the error handler are set up before the
    // manager exists, and the clock it refers to is static too, so it stays valid between runs.
    static ZKRParticleManager* const sManager = []
    {
        ZKRParticleSimulator::setupStaticData();
        ZKRParticleErrors::setHandler(&sErrors);
        return new ZKRParticleManager(sTime);
    }();
    ZKUXMLAllocatorSingletonSetter const setter(sAllocator);
    sErrors.reports.clear();

    BytesFile file(data, size);
    NullResourceManager resources;
    ZKRParticleSystemDescLoader const loader;
    ZKUTemplatedResourceFactory<ZKRParticleSystemDesc> factory;
    ZKURefCountedConstPtr<IZKUResource> const loaded = loader.load(
        ZKUResourceName(u"fuzz.psys"), file, factory, resources, ZKRParticleSystemDescLoader::kAllocBucket);
    auto const* const description = dynamic_cast<ZKRParticleSystemDesc const*>(loaded.get());
    if (description == nullptr)
    {
        return 0;
    }
    ZKURefCountedPtr<ZKRParticleSystem> const system =
        description->createSystem(ZKRParticleSystem::kAllocBucket);
    // A description can load and still give no system. Both early returns come before the manager
    // is touched, so it stays empty for the next input.
    if (system == nullptr)
    {
        return 0;
    }
    sManager->add(system);
    ZKUTransform moved;
    moved.setTranslation(ZKUVector3(1.0f, 2.0f, 3.0f));
    // The system is moved before its first update, so even the first frame runs at the new place.
    system->setTransform(moved);
    ParticleFuzzList list;
    // The four steps add up to 0.15 seconds and include one of zero length, where no time passes
    // but geometry is still collected.
    for (float dt : {1.0f / 30.0f, 0.1f, 0.0f, 1.0f / 60.0f})
    {
        system->update(dt);
        system->collectGeometryData(list);
    }
    // Copied after the updates, so the clone is taken from a system that has already run. The copy
    // isn't given to the manager and is never advanced.
    ZKURefCountedPtr<ZKRParticleSystem> const copy = system->clone();
    ZKRParticleSystem::Emitters emitters;
    system->iterateEmitters(emitters);
    system->killEmittersNow();
    // The count is fixed and doesn't depend on whether the system has ended. At the clock's 1/30
    // second a frame, ten updates cover a third of a second.
    for (int frame = 0; frame < 10; ++frame)
    {
        sManager->update();
    }
    // The manager outlives this run, so without this the system would still be in it for the next
    // input.
    sManager->clear();
    return 0;
}
