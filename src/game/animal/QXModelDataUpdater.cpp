/*
 * Walks the selections in list order and calls the updater once for each. An option that is null
 * is still wrapped and passed on, so the updater decides what it means.
 */
#include "game/animal/QXModelDataUpdater.h"

#include "game/animal/IQXMorphDataUpdater.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalPartSelections.h"
#include "game/animal/QXMorphOption.h"

void QXModelDataUpdater::update(IQXMorphDataUpdater& updater) const
{
    for (unsigned long i = 0; i < mSelections.getPartCount(); ++i)
    {
        QXAnimalPart const part = mSelections.getPartAt(i);
        updater.update(QXMorphOption(mEditorData.getMorphOption(part.getBodyPart(), part.getMorphPackage())),
                       part);
    }
}
