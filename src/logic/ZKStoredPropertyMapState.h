#pragma once

class IZKPropertyMap;

// One value that an object keeps per map it acts on, stored in that map's "GUIDMap" under the
// state's id, so that it lives and dies with the map and is never saved. Instances exist for bool
// and int.
template <class T> class ZKStoredPropertyMapState
{
public:
    ZKStoredPropertyMapState(unsigned int id, T const& defaultValue) : mId(id), mDefault(defaultValue) {}
    virtual ~ZKStoredPropertyMapState() = default;

    unsigned int getId() const { return mId; }
    // The value stored for this state in map; the "GUIDMap" and a value holding the default are
    // added on first use. Writes through the result change the stored value. When no memory can be
    // had, a scratch value whose writes go nowhere.
    T& getStoredValue(IZKPropertyMap& map) const;

private:
    unsigned int mId;
    T mDefault;
};

extern template class ZKStoredPropertyMapState<bool>;
extern template class ZKStoredPropertyMapState<int>;
