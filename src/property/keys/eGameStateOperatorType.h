/*
 * Defines the message kinds that data can name for a game-state operator, and declares the
 * specialisations of their name table.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The kinds of message a game-state operator listens to.
enum eGameStateOperatorType : int
{
    // The seven values run from 0 to 6 in the order the entries are added, so value and entry
    // index are equal. A kind inserted in the middle of only one of the two lists would end that.
    kGameStateOperatorTypeNone = 0,
    kGameStateOperatorTypeMessage = 1,
    kGameStateOperatorTypeEntityHandleMessage = 2,
    kGameStateOperatorTypeBoolMessage = 3,
    kGameStateOperatorTypeIntMessage = 4,
    kGameStateOperatorTypeFloatMessage = 5,
    kGameStateOperatorTypeIdentifierMessage = 6,
};

// Only declared here; the one definition is in the source, so including this header in several
// sources does not define it twice.
template <>
ZKUPropertyTraits<eGameStateOperatorType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eGameStateOperatorType>::getEnumDesc();
