#pragma once

// Hands out unique 32-bit ids.
class IZKUGUIDGenerator
{
public:
    // The GUID of no entity; no generator hands it out.
    static constexpr unsigned int kInvalidGUID = 0;

    virtual ~IZKUGUIDGenerator() = default;
    virtual unsigned int generateID() = 0;
};
