#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUITextLocalizer;

// Caches or removes, in list order, the string tables a configuration's "GUILocalizedTextFileList"
// names. A null map or a map without the list does nothing.
class ZKUILocalizerInitializer
{
public:
    explicit ZKUILocalizerInitializer(IZKUITextLocalizer& localizer) : mLocalizer(localizer) {}
    void addStringTables(ZKURefCountedConstPtr<IZKPropertyMap> config);
    void removeStringTables(ZKURefCountedConstPtr<IZKPropertyMap> config);

private:
    template <class Step> void forEachFile(IZKPropertyMap const* config, Step step);

    IZKUITextLocalizer& mLocalizer;
};
