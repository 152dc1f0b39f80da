/*
 * Turns a package's redirect table into a list of name pairs and answers lookups against it. The
 * constructor passes each complete entry to add, which keeps one pair per From name, so find can
 * stop at its first match. hasRedirect takes the material extension off a name before the search
 * and puts it back on the answer.
 */
#include "resource/ZKAResourceRedirect.h"

#include "core/math/IZKErrorHandler.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <string_view>

namespace
{
char16_t const kMaterialExtension[] = u".zkmat";
}

ZKAResourceRedirect::ZKAResourceRedirect(ZKURefCountedConstPtr<IZKPropertyMap> const& table,
                                         IZKErrorHandler& errors)
{
    if (!table)
    {
        return;
    }
    // Read through the checked conversions: a table file may hold anything under these keys.
    ZKURefCountedPtr<IZKPropertyVector> const entries((*table)[kRedirectionToken]);
    if (!entries)
    {
        errors.report("Material redirect table without Redirection skipped.");
        return;
    }
    for (PropertyTypeValuePair const& element : *entries)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry =
            element.value != nullptr ? ZKURefCountedPtr<IZKPropertyMap>(*element.value) : nullptr;
        // A null element gives a null entry and so two empty names, which sends it down the same
        // report path as an entry lacking From or To.
        ZKUnicodeString const from = entry ? ZKUnicodeString((*entry)[kFromToken]) : ZKUnicodeString();
        ZKUnicodeString const to = entry ? ZKUnicodeString((*entry)[kToToken]) : ZKUnicodeString();
        if (from.empty() || to.empty())
        {
            errors.report("Material redirect entry without From or To skipped.");
            continue;
        }
        add(from, to);
    }
}

void ZKAResourceRedirect::add(ZKUnicodeString const& from, ZKUnicodeString const& to)
{
    for (Pair& pair : mPairs)
    {
        if (pair.first.getStr() == from)
        {
            // Overwrites in place: with A to B stored, adding A to C leaves a single pair, A to C.
            pair.second = ZKUnicodeStringToken(to);
            return;
        }
    }
    mPairs.emplace_back(ZKUnicodeStringToken(from), ZKUnicodeStringToken(to));
}

ZKAResourceRedirect::Pair const* ZKAResourceRedirect::find(char16_t const* name, unsigned long length) const
{
    // The name may run on past length, since hasRedirect passes a whole file name with the length
    // of its stem; the comparison therefore goes by length, not by terminator.
    std::u16string_view const wanted(name, length);
    for (Pair const& pair : mPairs)
    {
        if (std::u16string_view(pair.first.getStr().c_str(), pair.first.getStr().length()) == wanted)
        {
            return &pair;
        }
    }
    return nullptr;
}

bool ZKAResourceRedirect::hasRedirect(ZKUnicodeString const& name, ZKUnicodeString& out) const
{
    // With an entry from "a/b" to "c/d", "a/b.zkmat" has its extension at 3, so the first three
    // characters are looked up and the answer is "c/d.zkmat". Without a match out is left
    // untouched.
    long const extension = name.find(ZKUnicodeString(kMaterialExtension), 0, false);
    if (extension >= 0)
    {
        Pair const* const pair = find(name.c_str(), static_cast<unsigned long>(extension));
        if (pair == nullptr)
        {
            return false;
        }
        ZKUnicodeString redirected(pair->second.getStr());
        redirected.append(kMaterialExtension);
        out = redirected;
        return true;
    }
    Pair const* const pair = find(name.c_str(), name.length());
    if (pair == nullptr)
    {
        return false;
    }
    out = pair->second.getStr();
    return true;
}
