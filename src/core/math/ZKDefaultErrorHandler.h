#pragma once
#include "core/math/IZKErrorHandler.h"

// The handler for services that have nowhere to report to: it ignores every report.
class ZKDefaultErrorHandler : public IZKErrorHandler
{
public:
    void report(char const*) override {}
    void setContext(ZKString const&) override {}
};
