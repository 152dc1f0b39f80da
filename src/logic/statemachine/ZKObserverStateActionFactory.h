#pragma once
#include "entity/ZKExtraDataLookUp.h"
#include "logic/gamestate/ZKObservableFactory.h"
#include "logic/gamestate/ZKObservableVector.h"
#include "logic/statemachine/IZKStateActionFactory.h"
#include "logic/statemachine/ZKStateActionFactory.h"

class IZKActionFactoryManager;
class IZKChangeManager;
class IZKObserver;
class IZKPropertyVector;
class ZKEntityDataSourceRegistry;

// A state's own actions followed by an observer action that, while the state is active, watches
// what its transitions' conditions read: game-state variables, message types and the timer.
class ZKObserverStateActionFactory final : public IZKStateActionFactory
{
public:
    ZKObserverStateActionFactory(IZKChangeManager& changeManager, IZKActionFactoryManager& actions,
                                 ZKEntityDataSourceRegistry const& registry);

    // The observer that the states built from now on attach.
    void setObserver(IZKObserver* observer) { mObserver = observer; }

    IZKStateAction* createStateAction(ZKURefCountedPtr<IZKPropertyMap> map,
                                      ZKURefCountedPtr<IZKPropertyMap> extraData) override;
    IZKStateAction* createObserverStateAction(IZKPropertyMap const& map,
                                              ZKURefCountedPtr<IZKPropertyMap> extraData);
    // Per transition: its condition tree's variables (depth first), then its message types, then a
    // timer for every node that has a time or names a comparison type.
    void buildObservableList(IZKPropertyVector const& transitions, ZKObservableVector& observables,
                             ZKURefCountedPtr<IZKPropertyMap> extraData);
    void addPropertyKeyDataSourceObservable(IZKPropertyMap const& condition, ZKObservableVector& observables);
    void addMessageTypeIDObservable(IZKPropertyMap const& condition, ZKObservableVector& observables);
    void addTimerObservable(IZKPropertyMap const& condition, ZKObservableVector& observables);

private:
    ZKObservableFactory mObservables;
    IZKObserver* mObserver = nullptr;
    ZKEntityDataSourceRegistry const& mRegistry;
    ZKStateActionFactory mInner;
    ZKExtraDataLookUp mConditionLookUp;
};
