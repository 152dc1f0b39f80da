/*
 * Builds the table of names for the message kinds of game-state operators and hands out its single
 * instance.
 */
#include "property/keys/eGameStateOperatorType.h"

template <>
ZKUPropertyTraits<eGameStateOperatorType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // "None" is first, so an unknown name in a binary file is read as 0, no message kind at all.
    addEnumValue({kGameStateOperatorTypeNone, "None"});
    // The bare "Message" is an entry of its own and not a prefix for the ones below: names are
    // compared whole, so "BoolMessage" gives 3 and never 1.
    addEnumValue({kGameStateOperatorTypeMessage, "Message"});
    addEnumValue({kGameStateOperatorTypeEntityHandleMessage, "EntityHandleMessage"});
    addEnumValue({kGameStateOperatorTypeBoolMessage, "BoolMessage"});
    addEnumValue({kGameStateOperatorTypeIntMessage, "IntMessage"});
    addEnumValue({kGameStateOperatorTypeFloatMessage, "FloatMessage"});
    // Being last, this entry is the XML fallback: a misspelt "Boolmessage" is reported and read as
    // 6 (IdentifierMessage), not as None.
    addEnumValue({kGameStateOperatorTypeIdentifierMessage, "IdentifierMessage"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eGameStateOperatorType>::getEnumDesc()
{
    // Later calls return this same object, so callers may keep the reference or a pointer to an
    // entry instead of looking it up again.
    static ZKUPropertyEnumDescTyped const sDesc("eGameStateOperatorType");
    return sDesc;
}
