#pragma once
#include "resource/IZKAMissingResourceLogger.h"

// The console build keeps no resource log.
class ZKANullMissingResourceLogger : public IZKAMissingResourceLogger
{
public:
    void logMissingResource(ZKString const&) override {}
};
