#include "ai/JVRRegisterPropertyTypes.h"

#include "ai/JVRPropKeys.h"

#include <iterator>

namespace
{
// The keys in declaration order, which is the order they are inserted in.
ZKPropertyKey const* const kKeys[] = {
    &kBodyPartTranslationTableToken, &kMinIndexToken, &kMaxIndexToken, &kBodyPartToken, &kBodyRegionToken,
};

ZKPropertyType const kTypes[] = {
    kPropertyType_JVRBodyPartTranslationTableSmPtr,
    kPropertyType_int,
    kPropertyType_int,
    kPropertyType_stringtoken,
    kPropertyType_eBodyRegion,
};

static_assert(std::size(kKeys) == std::size(kTypes));
} // namespace

void JVRRegisterPropertyTypes::registerPropertyTypes(ZKPropertyKeyToTypeMap& map)
{
    registerPropertyKeyTypes(map, kKeys, kTypes);
}
