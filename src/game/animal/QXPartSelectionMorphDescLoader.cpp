/*
 * Checks that the instance holds both a selection list and a layout name, then opens the editor
 * data and lets QXModelDataUpdater pass each selection's option to an updater that wraps desc.
 */
#include "game/animal/QXPartSelectionMorphDescLoader.h"

#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalPartSelections.h"
#include "game/animal/QXDirectMorphDescUpdater.h"
#include "game/animal/QXInstanceResourceName.h"
#include "game/animal/QXModelDataUpdater.h"

bool QXPartSelectionMorphDescLoader::load(IZKPropertyMap const& instanceData, IZKRMorphDesc& desc) const
{
    QXAnimalPartSelections const selections(instanceData);
    ZKUResourceName layout;
    if (!instanceData.getPropertyVector(kAnimalPartSelectionListToken, nullptr) ||
        !readInstanceResourceName(instanceData, kEditorLayoutDataToken, layout))
    {
        return false;
    }
    QXAnimalEditorData const editorData(mResources, layout, mErrors);
    QXDirectMorphDescUpdater updater(desc);
    QXModelDataUpdater(editorData, selections).update(updater);
    // True means both inputs were present, not that a weight was written.
    return true;
}
