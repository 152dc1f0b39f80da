#pragma once
#include "logic/gamestate/IZKObserver.h"
#include "property/value/IZKPropertyMap.h"

class IZKAGameTask;
class IZKDataSourceContainer;
class IZKUMessageHandler;

// Shows a text pop-up ("ShowTextPopUp", "DialogType" "Award") each time a task's progress reaches
// the next announced percentage: the first threshold, then every increment above it. Completion
// is never announced. It is woken by changes of the task's progress variable.
class ZKATaskProgressNotifier final : public IZKObserver
{
public:
    // Percentages already passed are skipped silently.
    ZKATaskProgressNotifier(IZKUMessageHandler& messageHandler, IZKDataSourceContainer const& dataSources,
                            IZKAGameTask& task, unsigned int threshold, unsigned int increment);
    ZKATaskProgressNotifier(ZKATaskProgressNotifier const&) = delete;
    ZKATaskProgressNotifier& operator=(ZKATaskProgressNotifier const&) = delete;

    void update(IZKObservable const* observable) override;
    unsigned int getNextThreshold() const { return mNextThreshold; }

private:
    void updateProgress(bool show);
    void showProgressNotification(unsigned int percent);

    IZKUMessageHandler& mMessageHandler;
    IZKDataSourceContainer const& mDataSources;
    IZKAGameTask& mTask;
    unsigned int mNextThreshold;
    unsigned int mIncrement;
    ZKURefCountedPtr<IZKPropertyMap> mPopUpData;
};
