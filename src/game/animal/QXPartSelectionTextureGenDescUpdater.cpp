/*
 * Turns part selections into layer switches and colours in two stages. The collector first gathers
 * the layers that the selected options name, and QXTextureGenDescUpdater then applies that set and
 * the instance's colours to the descriptions.
 */
#include "game/animal/QXPartSelectionTextureGenDescUpdater.h"

#include "game/animal/QXActiveTextureLayerCollector.h"
#include "game/animal/QXActiveTextureLayerSet.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalPartSelections.h"
#include "game/animal/QXColorIndex.h"
#include "game/animal/QXTextureGenDescUpdater.h"

void QXPartSelectionTextureGenDescUpdater::update(IZKPropertyVector& descriptions,
                                                  ZKUResourceName const& editorLayout,
                                                  IZKPropertyVector const& partSelections,
                                                  IZKPropertyMap const& instanceData)
{
    QXAnimalEditorData const editorData(mResources, editorLayout, mErrors);
    // Shares the caller's list, so that list must be a reference-counted object.
    QXAnimalPartSelections const selections{ZKURefCountedConstPtr<IZKPropertyVector>(&partSelections)};
    QXActiveTextureLayerSet layers;
    // Has to finish before the update below, which looks layers up in this set.
    QXActiveTextureLayerCollector(editorData, selections).collect(layers);
    QXColorIndex const colors(instanceData);
    QXTextureGenDescUpdater(layers, colors).update(descriptions);
}
