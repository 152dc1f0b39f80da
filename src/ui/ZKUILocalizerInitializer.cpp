/*
 * Feeds the localizer from a configuration map, one call for each file name it lists. Adding and
 * removing share one walk over the list and differ only in the step they pass to it, so both
 * handle the same names in the same order.
 */
#include "ui/ZKUILocalizerInitializer.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "ui/IZKUITextLocalizer.h"

template <class Step> void ZKUILocalizerInitializer::forEachFile(IZKPropertyMap const* config, Step step)
{
    if (config == nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const files = config->getPropertyVector(kGUILocalizedTextFileListToken);
    if (!files)
    {
        return;
    }
    for (unsigned long i = 0; i < files->size(); ++i)
    {
        ZKPropertyValue const* const value = (*files)[i];
        // An entry that is null or holds something other than a Unicode string is skipped, and the
        // walk goes on.
        if (ZKUnicodeString const* const file = value ? value->tryGet<ZKUnicodeString>() : nullptr)
        {
            step(*file);
        }
    }
}

void ZKUILocalizerInitializer::addStringTables(ZKURefCountedConstPtr<IZKPropertyMap> config)
{
    forEachFile(config.get(), [this](ZKUnicodeString const& file) { mLocalizer.cacheLocalizedStringsFromFile(file); });
}

void ZKUILocalizerInitializer::removeStringTables(ZKURefCountedConstPtr<IZKPropertyMap> config)
{
    forEachFile(config.get(), [this](ZKUnicodeString const& file) { mLocalizer.removeLocalizedStringsFromFile(file); });
}
