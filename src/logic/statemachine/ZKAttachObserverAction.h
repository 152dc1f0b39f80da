#pragma once
#include "logic/gamestate/ZKObservableVector.h"
#include "logic/rules/IZKAction.h"

class IZKObserver;

// Attaches one observer to every observable of a list, in order.
class ZKAttachObserverAction final : public IZKAction
{
public:
    ZKAttachObserverAction(ZKObservableVector const& observables, IZKObserver* observer)
        : mObservables(observables), mObserver(observer)
    {
    }
    void execute() override;

private:
    ZKObservableVector const& mObservables;
    IZKObserver* mObserver;
};
