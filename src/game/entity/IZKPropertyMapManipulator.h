#pragma once

class IZKPropertyMap;

// Adjusts an entity's property map while it is built.
class IZKPropertyMapManipulator
{
public:
    virtual ~IZKPropertyMapManipulator() = default;
    virtual void handlePropertyMap(IZKPropertyMap& map) const = 0;
};
