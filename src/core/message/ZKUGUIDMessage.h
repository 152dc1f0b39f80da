#pragma once
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

// A property-map message naming an entity by its GUID, under "GUID" in the map.
class ZKUGUIDMessage : public ZKPropertyMapMessage
{
public:
    // Over a new map holding the GUID.
    ZKUGUIDMessage(unsigned int typeId, unsigned int guid);
    // Shares the map.
    ZKUGUIDMessage(unsigned int typeId, ZKURefCountedPtr<IZKPropertyMap> map);

    // A message of the same type over a shallow copy of the map.
    ZKUMessage* clone() const override;

    // 0 when the map holds no "GUID".
    unsigned int getGUID() const;
    // Overwrites the GUID in place, or adds it. False when no storage could be had.
    bool setGUID(unsigned int guid);
};
