/*
 * Defines the shared names in one place, each key from a temporary token.
 */
#include "property/value/ZKPropertyConstant.h"

ZKStringToken const ZKPropertyConstant::kZeroString("zero");
ZKPropertyKey const ZKPropertyConstant::kZeroPropertyKey(ZKStringToken("zero"));
ZKPropertyKey const ZKPropertyConstant::kOnePropertyKey(ZKStringToken("one"));
