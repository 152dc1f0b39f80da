#pragma once
#include "logic/gamestate/ZKObservableVector.h"
#include "logic/statemachine/IZKStateAction.h"
#include "logic/statemachine/ZKAttachObserverAction.h"
#include "logic/statemachine/ZKDetachObserverAction.h"

class IZKObserver;

// Watches what a state's transitions read while the state is active: entering attaches the
// machine's observer to the state's observables, leaving detaches it. It owns the observables and
// deletes them without detaching, so the machine's iterators must be gone first.
class ZKObserverStateAction final : public IZKStateAction
{
public:
    ZKObserverStateAction(ZKObservableVector const& observables, IZKObserver* observer)
        : mObservables(observables), mAttach(mObservables, observer), mDetach(mObservables, observer)
    {
    }
    ZKObserverStateAction(ZKObserverStateAction const&) = delete;
    ZKObserverStateAction& operator=(ZKObserverStateAction const&) = delete;
    ~ZKObserverStateAction() override;

    void executeOnEnter() override { mAttach.execute(); }
    void executeOnUpdate() override {}
    void executeOnExit() override { mDetach.execute(); }

private:
    ZKObservableVector mObservables;
    ZKAttachObserverAction mAttach;
    ZKDetachObserverAction mDetach;
};
