#pragma once

// The engine's factory of platform-dependent services. The console's implementation decides which
// concrete object each service gets; the game wraps it to supply a few of its own.
class IZKFactoryFactory
{
public:
    virtual ~IZKFactoryFactory() = default;
};
