/*
 * Switches the calling thread to a C locale that is made once and shared, and restores the earlier
 * one on destruction.
 */
#include "core/string/ZKCLocaleScope.h"

namespace
{
locale_t cLocale()
{
    static locale_t const sLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return sLocale;
}
} // namespace

ZKCLocaleScope::ZKCLocaleScope()
    : mPrevious(cLocale() != static_cast<locale_t>(0) ? uselocale(cLocale()) : static_cast<locale_t>(0))
{
}

ZKCLocaleScope::~ZKCLocaleScope()
{
    // Zero means that no switch took place, so there is nothing to restore.
    if (mPrevious != static_cast<locale_t>(0))
    {
        uselocale(mPrevious);
    }
}
