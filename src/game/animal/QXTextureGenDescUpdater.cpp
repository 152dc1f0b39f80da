/*
 * Visits each operation of each texture description and rewrites its active flag, then its colour
 * when a colour list exists. Whether a layer is active depends on the pair of operation name and
 * description name, looked up in the layer set. The set must therefore be complete and sorted
 * before update runs.
 */
#include "game/animal/QXTextureGenDescUpdater.h"

#include "game/animal/QXActiveTextureLayerSet.h"
#include "game/animal/QXAnimalVisualDataParser.h"
#include "game/animal/QXColorIndex.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/model/ZKRPropKeys.h"

void QXTextureGenDescUpdater::update(IZKPropertyVector& descriptions) const
{
    for (unsigned long d = 0; d < descriptions.size(); ++d)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description =
            ZKAPropertyMapList::elementMap(*descriptions.getTypeValuePair(d));
        ZKURefCountedPtr<IZKPropertyVector> const operations =
            description ? description->getPropertyVector(kTextureGenOpsToken, nullptr) : nullptr;
        // An element that is not a map, or a map without operations, is left as it is.
        if (!operations)
        {
            continue;
        }
        ZKStringToken const descriptionName =
            description->getStringToken(kNameToken, ZKStringToken::sEmptyString);
        for (unsigned long o = 0; o < operations->size(); ++o)
        {
            ZKURefCountedPtr<IZKPropertyMap> const operation =
                ZKAPropertyMapList::elementMap(*operations->getTypeValuePair(o));
            if (!operation)
            {
                continue;
            }
            // The same layer name can be on in one description and off in another, since both
            // names must match.
            bool const active =
                operation->getBool(kAlwaysActiveToken, false) ||
                mLayers.contains(operation->getStringToken(kNameToken, ZKStringToken::sEmptyString),
                                 descriptionName);
            // Written for false as well, so a layer left on by an earlier selection goes off.
            operation->setProperty(kActiveToken, active, kAllocBucketLoading);
            if (mColors.getColors() != nullptr)
            {
                QXAnimalVisualDataParser::updateOperationColor(*operation, *mColors.getColors());
            }
        }
    }
}
