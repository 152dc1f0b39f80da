/*
 * Puts the selected list in front of the base's own list: each operation runs a base helper on
 * mSelected and then, where needed, the base's version of the same method.
 */
#include "entity/selection/ZKEntityMultiSelectionGraphics.h"

void ZKEntityMultiSelectionGraphics::render(IRALDevice& device, ZKRCamera& camera)
{
    renderAll(mSelected, device, camera);
    ZKEntitySelectionGraphics::render(device, camera);
}

void ZKEntityMultiSelectionGraphics::addSelection(IZKEntitySelection* selection, bool selected)
{
    if (!selected)
    {
        ZKEntitySelectionGraphics::addSelection(selection);
    }
    else if (selection != nullptr)
    {
        mSelected.push_back(selection);
    }
}

void ZKEntityMultiSelectionGraphics::addToSelectionCount(unsigned int guid)
{
    if (!incrementIn(mSelected, guid))
    {
        ZKEntitySelectionGraphics::addToSelectionCount(guid);
    }
}

bool ZKEntityMultiSelectionGraphics::unselectEntity(unsigned int guid, bool force)
{
    // The || stops at the first success, so one call never touches both lists when a selected
    // graphic matched.
    return unselectIn(mSelected, guid, force) || ZKEntitySelectionGraphics::unselectEntity(guid, force);
}

void ZKEntityMultiSelectionGraphics::clearAllSelections()
{
    deleteAll(mSelected);
    ZKEntitySelectionGraphics::clearAllSelections();
}
