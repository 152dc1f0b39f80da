/*
 * Defines the shared null key and the text comparison of two keys, done by strcmp on their tokens'
 * strings.
 */
#include "property/keys/ZKPropertyKey.h"

#include <cstring>

ZKPropertyKey const ZKPropertyKey::sNullPropertyKey;

bool ZKPropertyKey::alphaLess(ZKPropertyKey const& other) const
{
    return std::strcmp(mToken.getStr().c_str(), other.mToken.getStr().c_str()) < 0;
}
