#pragma once

class ZKString;

// An HTTP transfer into a buffer.
class IZKHTTP
{
public:
    // The transfer's status; the null transfer always reports kStatusNull.
    enum ZKHTTPStatus : int
    {
        kStatusNull = 3,
    };

    virtual ~IZKHTTP() = default;
    // Starts fetching url into destination.
    virtual bool setFile(char const* url, ZKString& destination) = 0;
    virtual bool getFile() = 0;
    virtual void cancelRequest() = 0;
    virtual ZKHTTPStatus getStatus() = 0;
    // Fills the outputs when there is a transfer; callers initialise them.
    virtual void getInfo(ZKHTTPStatus& status, long& received, long& total) const = 0;
    virtual void setStatus(ZKHTTPStatus status) = 0;
};
