#pragma once
// The entity tests' world with a manual clock, an id source and recording operators, for the
// engine's controllers.
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "entity/EntityTestSupport.h"
#include "entity/IZKController.h"
#include "entity/IZKControllerFactory.h"
#include "logic/IZKPropertyMapOperator.h"

#include <functional>
#include <memory>

class ManualTimeProvider final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 0;
};

// Calls its function with every map it operates on, and counts them.
class RecordingOperator final : public IZKPropertyMapOperator
{
public:
    explicit RecordingOperator(std::function<void(IZKPropertyMap&)> onOperate = {})
        : mOnOperate(std::move(onOperate))
    {
    }
    void operate(IZKPropertyMap& map) override
    {
        ++calls;
        last = &map;
        if (mOnOperate)
        {
            mOnOperate(map);
        }
    }

    int calls = 0;
    IZKPropertyMap* last = nullptr;

private:
    std::function<void(IZKPropertyMap&)> mOnOperate;
};

// Counts the messages of one type targeted at one entity.
class TargetedMessageCount final : public ZKUListener
{
public:
    TargetedMessageCount(IZKUMessageHandler& bus, unsigned int guid, unsigned int type) : ZKUListener(bus)
    {
        bus.subscribeToTargetedMessage(guid, type, this);
    }
    void processMessage(ZKUMessage const&) override { ++count; }

    int count = 0;
};

class ControllerTest : public EntityTest
{
protected:
    // Moves the clock on by ms, one frame of at most 100 ms at a time.
    void advance(unsigned int ms)
    {
        do
        {
            unsigned int const step = ms < 100 ? ms : 100;
            mClock.now += step;
            mTime.update();
            ms -= step;
        } while (ms > 0);
    }
    ZKEntityHandle handle(IZKEntity& entity) { return ZKEntityHandle(&entity, &mManager); }
    static ZKURefCountedPtr<IZKPropertyMapOperator> share(RecordingOperator* op)
    {
        return ZKURefCountedPtr<IZKPropertyMapOperator>(op);
    }
    std::unique_ptr<IZKController> make(IZKControllerFactory& factory, IZKEntity& entity,
                                        ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        ZKEntityHandle target = handle(entity);
        return std::unique_ptr<IZKController>(factory.createController(mBus, target, description));
    }

    ManualTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    ZKUGUIDGenerator mGUIDs{1000};
};
