/*
 * Decides where a movie file is loaded from, by looking up its name without extension among the
 * common resources. The constructor fills a vector kept sorted by name, and BuildURL searches it
 * by halving with the same comparison, so every insertion has to keep that order.
 */
#include "ui/ZKGFxURLBuilder.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>

namespace
{
bool ZKGFxURLBuilderLess(std::pair<ZKStringToken, ZKString> const& entry, ZKStringToken const& name)
{
    return entry.first < name;
}
} // namespace

ZKGFxURLBuilder::ZKGFxURLBuilder(IZKPropertyMap const& settings, ZKURefCountedPtr<IZKPropertyMap> commonResources)
{
    for (char16_t const* c = settings.getUnicodeString(kCommonFlashResourceDirectoryToken).c_str(); *c != u'\0'; ++c)
    {
        mCommonDirectory.append(static_cast<char>(*c));
    }
    if (commonResources)
    {
        initializeFromData(*commonResources);
    }
}

void ZKGFxURLBuilder::initializeFromData(IZKPropertyMap const& commonResources)
{
    ZKURefCountedPtr<IZKPropertyVector> const list = commonResources.getPropertyVector(kGUICommonResourceMapListToken);
    if (!list)
    {
        return;
    }
    for (unsigned long i = 0; i < list->size(); ++i)
    {
        ZKPropertyValue const* const value = (*list)[i];
        auto const* const element = value ? value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        // Entries that are no map, and below those without a name, are passed over; the rest of
        // the list still counts.
        if (element == nullptr || !*element)
        {
            continue;
        }
        ZKStringToken const& name = (*element)->getStringToken(kGUICommonResourceNameToken);
        if (name.empty())
        {
            continue;
        }
        ZKString const& url = (*element)->getString(kGUICommonResourceRelativeURLToken);
        // The search yields either the entry of that name, whose URL is then replaced, or the one
        // place where inserting keeps the vector sorted.
        auto const found = std::lower_bound(mResources.begin(), mResources.end(), name, ZKGFxURLBuilderLess);
        if (found != mResources.end() && found->first == name)
        {
            found->second = url;
        }
        else
        {
            mResources.insert(found, Entry(name, url));
        }
    }
}

void ZKGFxURLBuilder::BuildURL(GFxString* out, LocationInfo const& location)
{
    // Only the last dot counts: "a.b.swf" is looked up as "a.b". Without a dot, rfind gives npos
    // and the whole name is used.
    std::size_t const dot = location.FileName.rfind('.');
    std::string const base = location.FileName.substr(0, dot);
    ZKStringToken const name(base.c_str());
    auto const found = std::lower_bound(mResources.begin(), mResources.end(), name, ZKGFxURLBuilderLess);
    // The parts are joined without separators, so the directory and the relative URL must bring
    // their own slashes.
    if (found != mResources.end() && found->first == name)
    {
        *out = std::string(mCommonDirectory.c_str()) + found->second.c_str() + location.FileName;
        return;
    }
    *out = location.ParentPath + location.FileName;
}
