#pragma once

// A total look-up from K to V: a key without a mapping gives the mapper's default.
template <class K, class V> class IZKMapper
{
public:
    virtual ~IZKMapper() = default;
    virtual V getValue(K const& key) const = 0;
};
