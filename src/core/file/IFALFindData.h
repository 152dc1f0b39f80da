#pragma once

// One directory entry found by a search.
class IFALFindData
{
public:
    virtual ~IFALFindData() = default;
    virtual char16_t const* getFilename() const = 0;
    virtual bool isDirectory() const = 0;
};
