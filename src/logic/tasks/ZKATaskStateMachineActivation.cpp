#include "logic/tasks/ZKATaskStateMachineActivation.h"

#include "logic/statemachine/ZKObserverStateMachine.h"
#include "logic/statemachine/ZKObserverStateMachineFactory.h"
#include "logic/statemachine/ZKStateMachineIterator.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"

void ZKATaskStateMachineActivation::activate()
{
    deactivate();
    if (!mTreeName.isValid())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const tree =
        mResources.loadTyped<IZKPropertyMap>(mTreeName, true, IZKPropertyMap::getStaticResourceType());
    if (!tree)
    {
        return;
    }
    mMachine = mFactory.createStateMachine(tree);
    mIterator = mMachine->createStateMachineIterator();
    if (mIterator == nullptr)
    {
        // A tree without a root: nothing to run.
        deactivate();
    }
}

void ZKATaskStateMachineActivation::deactivate()
{
    // The iterator leaves its states before the machine that holds them goes.
    delete mIterator;
    mIterator = nullptr;
    delete mMachine;
    mMachine = nullptr;
}
