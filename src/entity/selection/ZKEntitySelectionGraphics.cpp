/*
 * Keeps a list of owned selection objects and passes each request on to them: drawing and pausing
 * reach the whole list, while counting and removal reach the selections that answer to a given
 * entity id. The request count lives in each selection, not in the list. A selection leaves the
 * list when its count runs out, when its removal is forced or when the whole list is cleared.
 */
#include "entity/selection/ZKEntitySelectionGraphics.h"

#include "entity/selection/IZKEntitySelection.h"

void ZKEntitySelectionGraphics::addSelection(IZKEntitySelection* selection)
{
    if (selection != nullptr)
    {
        mSelections.push_back(selection);
    }
}

void ZKEntitySelectionGraphics::addToSelectionCount(unsigned int guid)
{
    incrementIn(mSelections, guid);
}

// Walks with iterators, unlike renderAll, so a selection's pause must not add to the list or
// remove from it.
void ZKEntitySelectionGraphics::pauseSelections()
{
    for (IZKEntitySelection* selection : mSelections)
    {
        selection->pause();
    }
}

void ZKEntitySelectionGraphics::unpauseSelections()
{
    for (IZKEntitySelection* selection : mSelections)
    {
        selection->unPause();
    }
}

void ZKEntitySelectionGraphics::renderAll(Selections const& selections, IRALDevice& device,
                                          ZKRCamera& camera) const
{
    for (std::size_t i = 0; i < selections.size(); ++i)
    {
        selections[i]->render(mFrameId, device, camera);
    }
}

// After an erase the index stays put, because the next selection has moved into that slot: with
// entities 7, 7, 9 and a forced removal of 7, slot 0 is erased twice and 9 is then passed over.
bool ZKEntitySelectionGraphics::unselectIn(Selections& selections, unsigned int guid, bool force)
{
    bool found = false;
    for (std::size_t i = 0; i < selections.size();)
    {
        IZKEntitySelection* const selection = selections[i];
        if (!selection->isAssociatedWithEntity(guid))
        {
            ++i;
            continue;
        }
        found = true;
        selection->decrementSelections();
        if (!force && selection->hasSelections())
        {
            ++i;
            continue;
        }
        // Out of the list before it dies: its destructor may send messages that reach the store.
        selections.erase(selections.begin() + static_cast<long>(i));
        delete selection;
    }
    return found;
}

void ZKEntitySelectionGraphics::deleteAll(Selections& selections)
{
    while (!selections.empty())
    {
        IZKEntitySelection* const selection = selections.back();
        selections.pop_back();
        delete selection;
    }
}

// There is no early exit, since one entity can have several selections at once.
bool ZKEntitySelectionGraphics::incrementIn(Selections const& selections, unsigned int guid)
{
    bool found = false;
    for (IZKEntitySelection* selection : selections)
    {
        if (selection->isAssociatedWithEntity(guid))
        {
            selection->incrementSelections();
            found = true;
        }
    }
    return found;
}
