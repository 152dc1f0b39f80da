#pragma once
#include "logic/gamestate/ZKObservableVector.h"
#include "logic/rules/IZKAction.h"

class IZKObserver;

// Detaches one observer from every observable of a list, in order.
class ZKDetachObserverAction final : public IZKAction
{
public:
    ZKDetachObserverAction(ZKObservableVector const& observables, IZKObserver* observer)
        : mObservables(observables), mObserver(observer)
    {
    }
    void execute() override;

private:
    ZKObservableVector const& mObservables;
    IZKObserver* mObserver;
};
