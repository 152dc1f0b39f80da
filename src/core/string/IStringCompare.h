#pragma once

// A text order handed out by ZKUStringComparisonObjectFactory. Results are below, at or above 0.
class IStringCompare
{
public:
    virtual ~IStringCompare() = default;
    virtual int compare(char const* a, char const* b) = 0;
    virtual int compare(char16_t const* a, char16_t const* b) = 0;
};
