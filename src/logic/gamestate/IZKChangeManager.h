#pragma once

class IZKObservable;
class IZKObserver;
class ZKObserverSet;

// Records changes of observed items as they happen and wakes their observers later, each at most
// once per update. A manager handles one kind of observable and ignores the others.
class IZKChangeManager
{
public:
    virtual ~IZKChangeManager() = default;
    // Delivers what was recorded.
    virtual void update() = 0;
    // Registering twice keeps one registration; unregistering what is not registered does nothing.
    virtual void registerObserver(IZKObservable const* observable, IZKObserver* observer) = 0;
    virtual void unregisterObserver(IZKObservable const* observable, IZKObserver* observer) = 0;
    // Records that the observable's item changed.
    virtual void notify(IZKObservable const* observable) = 0;
    // Adds the observers of everything recorded to set (first positions kept), then forgets the record.
    virtual void accumulateObservers(ZKObserverSet& set) = 0;
    // Whether the observer watches anything through this manager.
    virtual bool isWatching(IZKObserver const* observer) const = 0;
};
