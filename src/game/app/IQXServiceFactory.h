#pragma once

// The game's factory of services, so that a platform can substitute its own implementations.
class IQXServiceFactory
{
public:
    virtual ~IQXServiceFactory() = default;
};
