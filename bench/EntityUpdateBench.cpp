// One frame of a setting's controllers: 500 entity updaters, each running three sub-controllers,
// 2,000 controllers in all, updated through the controller manager.
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/platform/SALWii.h"
#include "entity/IZKControllerFactoryManager.h"
#include "entity/ZKController.h"
#include "game/entity/QXControllerManager.h"
#include "game/entity/controller/QXEntityUpdater.h"
#include "physics/IZKPhysicsComponent.h"

#include "support/PropertyRuntime.h"

#include <benchmark/benchmark.h>

namespace
{
// A fixture builds the updaters directly, without factories or entities, and hands them to a real
// controller manager, whose update is the timed work. The sub-controllers do nothing but raise one
// shared counter, so the cost measured is that of walking and dispatching. The counter, motion
// type and message bus belong to the fixture and are referred to by the controllers, so the
// controllers must be deleted first.
constexpr unsigned int kUpdaters = 500;
constexpr unsigned int kSubControllersEach = 3;

// A sub-controller with a frame's worth of trivial work.
class EntityUpdateBenchController final : public ZKController
{
public:
    EntityUpdateBenchController(IZKUMessageHandler& bus, unsigned int& frames) : ZKController(bus, 0), mFrames(frames) {}
    void update() override { ++mFrames; }

private:
    unsigned int& mFrames;
};

// Satisfies the manager's constructor; the benchmark adds its controllers itself and needs none
// created.
class EntityUpdateBenchNoFactories final : public IZKControllerFactoryManager
{
public:
    IZKController* createController(IZKUMessageHandler&, ZKEntityHandle&, ZKURefCountedPtr<IZKPropertyMap>) override
    {
        return nullptr;
    }
    void addControllerFactory(ZKControllerFactoryTypes::eControllerFactoryTypes, IZKControllerFactory*) override {}
};

class EntityUpdateBenchClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return 0; }
};

struct EntityUpdateBenchSetting
{
    EntityUpdateBenchSetting()
    {
        propertyRuntime();
        SAL::setInstance(&sal);
        ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        for (unsigned int i = 0; i < kUpdaters; ++i)
        {
            QXSubControllers::List subs;
            for (unsigned int j = 0; j < kSubControllersEach; ++j)
            {
                subs.push_back(new EntityUpdateBenchController(bus, updates));
            }
            // Updater ids run from 1 to 500, leaving 0 to the sub-controllers. The entity handle
            // is empty, and the motion type is passed by address.
            controllers.addEntityController(new QXEntityUpdater(bus, i + 1, ZKEntityHandle(), std::move(subs), nullptr,
                                                                &moving, nullptr),
                                            i + 1);
        }
        // One untimed frame, so first-update work on newly added controllers stays out of the
        // loop.
        controllers.update();
    }
    ~EntityUpdateBenchSetting()
    {
        // Done here and not left to the members' destructors: the motion type and counter are
        // declared after the manager and would be gone before it.
        controllers.deleteAllControllers(true);
        ZKUMessageTypeManager::shutdown();
        SAL::setInstance(nullptr);
    }

    SALWii sal;
    ZKUMessageManager bus;
    EntityUpdateBenchNoFactories factories;
    EntityUpdateBenchClock clock;
    QXControllerManager controllers{bus, factories, clock};
    eMotionType moving = kMotionDynamic;
    unsigned int updates = 0;
};

void BM_UpdateTwoThousandControllers(benchmark::State& state)
{
    EntityUpdateBenchSetting setting;
    for (auto _ : state)
    {
        setting.controllers.update();
        benchmark::DoNotOptimize(setting.updates);
    }
    // 500 * (1 + 3) = 2,000, counting each updater along with its sub-controllers.
    state.counters["controllers"] = kUpdaters * (1 + kSubControllersEach);
}
BENCHMARK(BM_UpdateTwoThousandControllers);
} // namespace

BENCHMARK_MAIN();
