/*
 * Keeps one value per name in a map: a later value replaces the earlier one.
 */
#include "resource/ZKWebFormReport.h"

void ZKWebFormReport::addFormVar(ZKString const& name, ZKString const& value)
{
    mVariables.insert_or_assign(name, value);
}

ZKString const* ZKWebFormReport::getFormVar(ZKString const& name) const
{
    auto const found = mVariables.find(name);
    return found != mVariables.end() ? &found->second : nullptr;
}
