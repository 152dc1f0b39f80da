/*
 * Defines the shared invalid identifier, default-constructed and so without a token.
 */
#include "core/string/ZKIdentifier.h"

ZKIdentifier const ZKIdentifier::sInvalidIdentifier;
