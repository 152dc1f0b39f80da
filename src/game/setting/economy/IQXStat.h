#pragma once

class ZKString;
class ZKStringToken;

// One line of the statistics screen: a text id and the value as text.
class IQXStat
{
public:
    virtual ~IQXStat() = default;
    virtual void outputStatText(ZKString& text) = 0;
    virtual ZKStringToken const& getLocID() const = 0;
};
