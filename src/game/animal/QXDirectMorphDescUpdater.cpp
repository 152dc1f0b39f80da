/*
 * Forwards the option's morph name and the part's weight to the description, with an empty token
 * as the third argument.
 */
#include "game/animal/QXDirectMorphDescUpdater.h"

#include "game/animal/QXAnimalPart.h"
#include "game/animal/QXMorphOption.h"
#include "render/model/IZKRMorphDesc.h"

void QXDirectMorphDescUpdater::update(QXMorphOption const& option, QXAnimalPart const& part)
{
    mDesc.setWeightedMorphTarget(option.getMorphName(), part.getMorphWeight(), ZKStringToken());
}
