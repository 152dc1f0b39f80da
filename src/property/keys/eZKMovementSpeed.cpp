/*
 * Supplies the shared description that pairs each movement speed class with its text. The texts
 * repeat the full enumerator, prefix included, and must keep matching what data files contain even
 * if an enumerator is renamed.
 */
#include "property/keys/eZKMovementSpeed.h"

template <>
ZKUPropertyTraits<eZKMovementSpeed>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({eZKMovementSpeed_Stopped, "eZKMovementSpeed_Stopped"});
    addEnumValue({eZKMovementSpeed_Slow, "eZKMovementSpeed_Slow"});
    addEnumValue({eZKMovementSpeed_Medium, "eZKMovementSpeed_Medium"});
    addEnumValue({eZKMovementSpeed_Fast, "eZKMovementSpeed_Fast"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKMovementSpeed>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("eZKMovementSpeed");
    return sDesc;
}
