#pragma once
#include <locale.h>

// Puts the calling thread in the C locale for the scope's lifetime, so that numbers are written
// and read the same whatever locale the process runs in (a decimal comma, say).
class ZKCLocaleScope
{
public:
    ZKCLocaleScope();
    ~ZKCLocaleScope();
    ZKCLocaleScope(ZKCLocaleScope const&) = delete;
    ZKCLocaleScope& operator=(ZKCLocaleScope const&) = delete;

private:
    locale_t mPrevious;
};
