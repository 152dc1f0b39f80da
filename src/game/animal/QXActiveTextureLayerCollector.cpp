/*
 * Looks up the texture option chosen for each selected body part and lets it append its layers to
 * the caller's set.
 */
#include "game/animal/QXActiveTextureLayerCollector.h"

#include "game/animal/QXActiveTextureLayerSet.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalPartSelections.h"
#include "game/animal/QXTextureOption.h"

void QXActiveTextureLayerCollector::collect(QXActiveTextureLayerSet& set) const
{
    for (unsigned long i = 0; i < mSelections.getPartCount(); ++i)
    {
        QXAnimalPart const part = mSelections.getPartAt(i);
        QXTextureOption(mEditorData.getTextureOption(part.getBodyPart(), part.getTexturePackage()))
            .outputUnsorted(set);
    }
    // Sorted once, after the last append, because contains() is a binary search.
    set.sort();
}
