#pragma once
#include "resource/IZKHTTP.h"

// The console has no network: every call succeeds and nothing is transferred.
class ZKHTTPNull : public IZKHTTP
{
public:
    bool setFile(char const*, ZKString&) override { return true; }
    bool getFile() override { return true; }
    void cancelRequest() override {}
    ZKHTTPStatus getStatus() override { return kStatusNull; }
    void getInfo(ZKHTTPStatus&, long&, long&) const override {}
    void setStatus(ZKHTTPStatus) override {}
};
