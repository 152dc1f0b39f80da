#pragma once

class IZKAGameTask;
class IZKDataSourceContainer;
class IZKUMessageHandler;
class ZKATaskProgressNotifier;

// Makes the progress notifiers of tasks, all on one bus and one data-source container.
class ZKATaskProgressNotifierFactory
{
public:
    ZKATaskProgressNotifierFactory(IZKUMessageHandler& messageHandler,
                                   IZKDataSourceContainer const& dataSources)
        : mMessageHandler(messageHandler), mDataSources(dataSources)
    {
    }

    // Owned by the caller.
    ZKATaskProgressNotifier* create(IZKAGameTask& task, unsigned int threshold, unsigned int increment) const;

private:
    IZKUMessageHandler& mMessageHandler;
    IZKDataSourceContainer const& mDataSources;
};
