#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/animal/IQXMorphDataUpdater.h"

class IZKPropertyVector;

// Writes the chosen options' morph weights into an animal's own morph data ("MorphInstanceDesc"):
// every target starts at 0, so that targets no selection drives end at zero.
class QXPropertyMapMorphDescUpdater : public IQXMorphDataUpdater
{
public:
    explicit QXPropertyMapMorphDescUpdater(ZKURefCountedPtr<IZKPropertyVector> morphData);
    // The first entry of the option's target gets the selection's weight; nothing for no target.
    void update(QXMorphOption const& option, QXAnimalPart const& part) override;

private:
    ZKURefCountedPtr<IZKPropertyVector> mMorphData;
};
