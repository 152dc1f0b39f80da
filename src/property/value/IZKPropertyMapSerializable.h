#pragma once

class IZKPropertyMap;

// An object whose state is saved as entries of a property map.
class IZKPropertyMapSerializable
{
public:
    virtual ~IZKPropertyMapSerializable() = default;
    // version: that of the saved data; 0 with an empty map when nothing was saved.
    virtual void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) = 0;
    virtual void saveToPropertyMap(IZKPropertyMap& map) = 0;
};
