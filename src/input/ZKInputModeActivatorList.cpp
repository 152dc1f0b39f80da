/*
 * Fans each handler call out to an owned list and a shared list. The button-held handler is put
 * into the owned list at construction and stays at its front, while mpHeld points to the same
 * object so more handlers can be nested in it.
 */
#include "input/ZKInputModeActivatorList.h"

#include "input/ZKButtonHeldInputHandler.h"

#include <algorithm>

ZKInputModeActivatorList::ZKInputModeActivatorList(ZKButtonHeldInputHandler* held) : mpHeld(held)
{
    mOwned.push_back(held);
}

// Deletes the owned handlers only; shared ones belong to others. mpHeld needs no delete of its
// own, being the first owned entry.
ZKInputModeActivatorList::~ZKInputModeActivatorList()
{
    for (IZKAInputHandler* const handler : mOwned)
    {
        delete handler;
    }
}

void ZKInputModeActivatorList::addModeHandler(IZKAInputHandler* handler, bool owned)
{
    if (handler != nullptr)
    {
        (owned ? mOwned : mShared).push_back(handler);
    }
}

void ZKInputModeActivatorList::addButtonHeldHandler(IZKAInputHandler* handler)
{
    mpHeld->addHandler(handler);
}

template <class Call> void ZKInputModeActivatorList::forward(Call call)
{
    std::for_each(mOwned.begin(), mOwned.end(), call);
    std::for_each(mShared.begin(), mShared.end(), call);
}

// With owned H, A and shared S, T, activation runs T, S, A, H and deactivation H, A, S, T.
void ZKInputModeActivatorList::activate()
{
    // The shared handlers first, the button-held handler last.
    std::for_each(mShared.rbegin(), mShared.rend(), IZKAInputHandler::algorithmActivate);
    std::for_each(mOwned.rbegin(), mOwned.rend(), IZKAInputHandler::algorithmActivate);
}

void ZKInputModeActivatorList::deactivate()
{
    forward(IZKAInputHandler::algorithmDeactivate);
}

void ZKInputModeActivatorList::update()
{
    forward(IZKAInputHandler::algorithmUpdate);
}

void ZKInputModeActivatorList::reinitialize()
{
    forward(IZKAInputHandler::algorithmReinitialize);
}
