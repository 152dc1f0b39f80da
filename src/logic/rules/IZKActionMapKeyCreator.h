#pragma once

class IZKPropertyMap;

// Makes the key of one element of an action map's description.
template <class Key> class IZKActionMapKeyCreator
{
public:
    virtual ~IZKActionMapKeyCreator() = default;
    // False, out untouched, when the element yields no key.
    virtual bool createKey(IZKPropertyMap const& element, Key& out) = 0;
};
