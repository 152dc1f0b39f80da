/*
 * Reads names two levels down, from the appearance to its attachments description and on to the
 * vector inside, and appends them in order; if either level is absent, the list stays unchanged.
 */
#include "game/animal/QXDefaultAttachmentUpdater.h"

#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/model/ZKRPropKeys.h"

void QXDefaultAttachmentUpdater::update(IZKPropertyMap const& appearance)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const description =
        appearance.getPropertyMapConst(kMeshInstanceAttachmentsDescToken, nullptr);
    ZKURefCountedPtr<IZKPropertyVector> const names =
        description ? description->getPropertyVector(kMeshInstanceAttachmentsToken, nullptr) : nullptr;
    for (unsigned long i = 0; names && i < names->size(); ++i)
    {
        ZKPropertyValue const* const element = (*names)[i];
        // Null elements and those not holding a string token are skipped, and the rest still
        // count.
        if (auto const* const name = element != nullptr ? element->tryGet<ZKStringToken>() : nullptr)
        {
            mNames.push_back(*name);
        }
    }
}
