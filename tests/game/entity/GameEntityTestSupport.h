#pragma once
// Shared pieces of the game entity tests: a hand-set clock, controllers that log what happens to
// them, and controller factories that make them from a description's "Name".
#include "core/math/IZKTimeProvider.h"
#include "entity/EntityTestSupport.h"
#include "entity/IZKControllerFactory.h"
#include "entity/IZKControllerFactoryManager.h"
#include "entity/ZKController.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class GameEntityClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 0;
};

// Steps the clock on every reading.
class SteppingGameEntityClock final : public IZKTimeProvider
{
public:
    explicit SteppingGameEntityClock(unsigned int step) : mStep(step) {}
    unsigned int getCurrentTime() const override { return mNow += mStep; }

private:
    unsigned int mStep;
    mutable unsigned int mNow = 0;
};

// Logs "<name> update" each frame and "<name> deleted" when destroyed; onUpdate runs in update.
class LoggingController final : public ZKController
{
public:
    LoggingController(IZKUMessageHandler& bus, std::string name, std::vector<std::string>& log,
                      std::function<void()> onUpdate = {})
        : ZKController(bus, 0), mName(std::move(name)), mLog(log), mOnUpdate(std::move(onUpdate))
    {
    }
    ~LoggingController() override { mLog.push_back(mName + " deleted"); }
    void update() override
    {
        mLog.push_back(mName + " update");
        if (mOnUpdate)
        {
            mOnUpdate();
        }
    }

private:
    std::string mName;
    std::vector<std::string>& mLog;
    std::function<void()> mOnUpdate;
};

// Counts its updates, allocating nothing.
class CountingController final : public ZKController
{
public:
    CountingController(IZKUMessageHandler& bus, unsigned int& updates) : ZKController(bus, 0), mUpdates(updates) {}
    void update() override { ++mUpdates; }

private:
    unsigned int& mUpdates;
};

// Makes a logging controller named by the description's "Name"; declines a description without
// one. Other factories may be registered; they are used for their kinds.
class LoggingControllerFactories final : public IZKControllerFactoryManager
{
public:
    explicit LoggingControllerFactories(std::vector<std::string>& log) : mLog(log) {}
    ~LoggingControllerFactories() override
    {
        for (auto& [type, factory] : mFactories)
        {
            delete factory;
        }
    }
    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override
    {
        int const* type = description->getPropertyPointerConst<int>(kControllerFactoryTypeKey());
        if (type != nullptr && mFactories.contains(*type))
        {
            return mFactories.at(*type)->createController(handler, entity, description);
        }
        ZKStringToken const* name = description->getPropertyPointerConst<ZKStringToken>(kNameToken);
        if (name == nullptr)
        {
            return nullptr;
        }
        ++made;
        return new LoggingController(handler, name->getStr().c_str(), mLog);
    }
    void addControllerFactory(ZKControllerFactoryTypes::eControllerFactoryTypes type,
                              IZKControllerFactory* factory) override
    {
        auto const found = mFactories.find(static_cast<int>(type));
        if (found != mFactories.end())
        {
            delete found->second;
            mFactories.erase(found);
        }
        if (factory != nullptr)
        {
            mFactories[static_cast<int>(type)] = factory;
        }
    }
    bool hasFactory(ZKControllerFactoryTypes::eControllerFactoryTypes type) const
    {
        return mFactories.contains(static_cast<int>(type));
    }

    // The key a description names its factory by, as an int here.
    static ZKPropertyKey const& kControllerFactoryTypeKey()
    {
        static ZKPropertyKey const sKey{ZKStringToken("TestFactoryType")};
        return sKey;
    }

    int made = 0;

private:
    std::vector<std::string>& mLog;
    std::map<int, IZKControllerFactory*> mFactories;
};
