#pragma once

// Hands out unique 32-bit ids.
class IZKUGUIDGenerator
{
public:
    virtual ~IZKUGUIDGenerator() = default;
    virtual unsigned int generateID() = 0;
};
