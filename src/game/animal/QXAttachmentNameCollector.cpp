/*
 * Builds one list in two passes over the same vector: the family's defaults go in first, then
 * QXModelDataUpdater drives an updater that appends the chosen options' names behind them.
 */
#include "game/animal/QXAttachmentNameCollector.h"

#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalPartSelections.h"
#include "game/animal/QXDefaultAttachmentUpdater.h"
#include "game/animal/QXInstanceResourceName.h"
#include "game/animal/QXModelDataUpdater.h"
#include "game/app/registry/QXPropKeys.h"

QXAttachmentListUpdater::Names QXAttachmentNameCollector::collect(IZKPropertyMap const* defaults,
                                                                  IZKPropertyMap const& animal,
                                                                  IZKPropertyMap const& selections) const
{
    QXAttachmentListUpdater::Names names;
    if (defaults != nullptr)
    {
        QXDefaultAttachmentUpdater(names).update(*defaults);
    }
    ZKUResourceName layout;
    // The selection list is tested first, so the layout name is read only when a list exists;
    // layout is filled by this call and must be set before the editor data is built from it.
    if (selections.getPropertyVector(kAnimalPartSelectionListToken, nullptr) &&
        readInstanceResourceName(animal, kEditorLayoutDataToken, layout))
    {
        QXAnimalEditorData const editorData(mResources, layout, mErrors);
        QXAnimalPartSelections const chosen(selections);
        QXAttachmentListUpdater updater(names);
        QXModelDataUpdater(editorData, chosen).update(updater);
    }
    return names;
}
