#pragma once
#include "logic/gamestate/ZKObservablePropertyKey.h"
#include "logic/tasks/IZKATaskActivation.h"

class IZKAGameTask;
class ZKATaskProgressNotifier;
class ZKATaskProgressNotifierFactory;

// Runs a progress notifier of the task while the task is active, woken by every change of the
// task's progress variable. Each activation starts a new notifier.
class ZKATaskProgressNotifierActivation final : public IZKATaskActivation
{
public:
    ZKATaskProgressNotifierActivation(ZKATaskProgressNotifierFactory const& factory, IZKAGameTask& task,
                                      unsigned int threshold, unsigned int increment,
                                      IZKChangeManager& changeManager, ZKDataSourceType source,
                                      ZKPropertyKey const& variableKey)
        : mFactory(factory), mTask(task), mThreshold(threshold), mIncrement(increment),
          mObservable(changeManager, source, variableKey)
    {
    }
    ZKATaskProgressNotifierActivation(ZKATaskProgressNotifierActivation const&) = delete;
    ZKATaskProgressNotifierActivation& operator=(ZKATaskProgressNotifierActivation const&) = delete;
    ~ZKATaskProgressNotifierActivation() override { deactivate(); }

    // A running notifier is stopped first.
    void activate() override;
    void deactivate() override;
    // Null while inactive.
    ZKATaskProgressNotifier const* getNotifier() const { return mNotifier; }

private:
    ZKATaskProgressNotifier* mNotifier = nullptr;
    ZKATaskProgressNotifierFactory const& mFactory;
    IZKAGameTask& mTask;
    unsigned int mThreshold;
    unsigned int mIncrement;
    ZKObservablePropertyKey mObservable;
};
