/*
 * Both operators use the same comparison in the same mode, so the map's ordering and equality
 * agree.
 */
#include "core/console/ZKUWideStringKey.h"

#include "core/string/ZKStringUnits.h"

bool ZKUWideStringKey::operator<(ZKUWideStringKey const& other) const
{
    return ZKStringUnits::compare(mText.c_str(), other.mText.c_str(), true) < 0;
}

bool ZKUWideStringKey::operator==(ZKUWideStringKey const& other) const
{
    return ZKStringUnits::compare(mText.c_str(), other.mText.c_str(), true) == 0;
}
