#pragma once
#include "core/string/ZKString.h"

// The language the user interface shows: a short name ("en", "de") that names the folders of
// localised files. The owner changes it; readers ask for the name each time they build a path.
class ZKULocale
{
public:
    static constexpr unsigned long kMaxNameLength = 7;

    explicit ZKULocale(char const* name) { setName(name); }
    // Longer names are cut at kMaxNameLength characters.
    void setName(char const* name)
    {
        mName.set(name);
        if (mName.length() > kMaxNameLength)
        {
            mName.truncate(kMaxNameLength);
        }
    }
    ZKString const& getName() const { return mName; }

private:
    ZKString mName;
};
