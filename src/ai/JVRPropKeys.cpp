/*
 * Defines the keys that the header declares extern; without that declaration these const objects
 * would be local to this file.
 */
#include "ai/JVRPropKeys.h"

ZKPropertyKey const kBodyPartTranslationTableToken{ZKStringToken("BodyPartTranslationTable")};
ZKPropertyKey const kMinIndexToken{ZKStringToken("MinIndex")};
ZKPropertyKey const kMaxIndexToken{ZKStringToken("MaxIndex")};
ZKPropertyKey const kBodyPartToken{ZKStringToken("BodyPart")};
ZKPropertyKey const kBodyRegionToken{ZKStringToken("BodyRegion")};
