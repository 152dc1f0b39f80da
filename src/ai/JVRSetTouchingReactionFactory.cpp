#include "ai/JVRSetTouchingReactionFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRSetTouchingReaction.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "property/keys/ZKPropKeys.h"

IZKAction* JVRSetTouchingReactionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKStringToken const& none = ZKStringToken::sEmptyString;
    return new (JVRAllocBuckets::kControllers) JVRSetTouchingReaction(
        ZKComparisonDescription::readEntityComponent<IZKTouchReactionInfo>(*description,
                                                                           kTouchReactionInfoToken),
        description->getPropertyConst<ZKBooleanEnum::eBooleanEnum>(kEnableTouchReactionsToken,
                                                                   ZKBooleanEnum::kFalse),
        description->getStringToken(kEventPrefixStartTouchToken, none),
        description->getStringToken(kEventPrefixStopTouchToken, none),
        description->getStringToken(kFirstTimeEventToken, none));
}
