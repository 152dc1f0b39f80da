#pragma once

// Applies SetInputConfiguration to the platform's remotes.
class IZKUInputConfigurer
{
public:
    virtual ~IZKUInputConfigurer() = default;
};

// Makes the platform's input configurer.
class IZKUInputConfigurerFactory
{
public:
    virtual ~IZKUInputConfigurerFactory() = default;
    // A new configurer, owned by the caller.
    virtual IZKUInputConfigurer* createInputConfigurer() const = 0;
};
