/*
 * Finds a description among a slot's candidates by lower-cased name and stores its place as the
 * slot's variation. The property is set on each path, also after a refused name.
 */
#include "game/entity/QXBuildVariationInitializer.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/QXNextItemChooser.h"
#include "property/keys/ZKPropKeys.h"

void QXBuildVariationInitializer::initializeVariation(IZKEntity& slot, ZKUResourceName const& description) const
{
    QXEntitySlotMatcher::Descriptions candidates;
    mMatcher.getSlotCandidates(slot, candidates);
    // The size stands for "not found" and keeps the loop below going until a match. With base 1
    // and three candidates, a match at index 2 gives 3 and no match gives 4.
    unsigned long position = candidates.size();
    unsigned long const length = description.getStr().length();
    // Length 255 still fits with its terminator; 256 is refused.
    if (length >= kMaxNameLength)
    {
        ZKString message;
        message.printf("A build item name of %lu characters is refused: at most %lu fit.", length,
                       kMaxNameLength - 1);
        mErrors.report(message.c_str());
    }
    else
    {
        ZKStaticUnicodeString<kMaxNameLength> lower(description.getStr());
        lower.toLower();
        ZKUResourceName const key{ZKUnicodeStringToken(lower)};
        for (unsigned long i = 0; i < candidates.size() && position == candidates.size(); ++i)
        {
            if (candidates[i]->getResourceName() == key)
            {
                position = i;
            }
        }
    }
    slot.setProperty(kVariationToken, mBase + static_cast<unsigned int>(position), QXNextItemChooser::kAllocBucket);
}
