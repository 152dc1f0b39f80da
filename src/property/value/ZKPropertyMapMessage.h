#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "property/value/IZKPropertyMap.h"

class IZKPropertyLoaderXML;

// A message whose payload is a whole property map, shared rather than copied: every holder of the
// map sees changes to it. Only clone gives the new message a map of its own.
class ZKPropertyMapMessage : public ZKUMessage
{
public:
    // The loader of "propertymap", through which messages read their maps from XML; null until the
    // XML loaders are registered.
    static inline IZKPropertyLoaderXML* sPropertyMapLoaderXML = nullptr;

    // Keeps map; without one, a new empty map. The map is null only when no memory could be had.
    ZKPropertyMapMessage(unsigned int typeId, ZKURefCountedPtr<IZKPropertyMap> map);

    // A message of the same type over clonePropMap().
    ZKUMessage* clone() const override;
    // The type id, then the element's children, when it has child elements, become the payload.
    void loadXML(ZKUXMLNode const& node) override;
    // The type id, then the map held under "val", if any, becomes the payload.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;
    bool isPropertyMapMessage() const override { return true; }

    ZKURefCountedPtr<IZKPropertyMap> getVal() const { return mMap; }
    // A new map holding copies of the payload's values; nested containers stay shared. Null when
    // no memory could be had.
    ZKURefCountedPtr<IZKPropertyMap> clonePropMap() const;

protected:
    ZKPropertyMapMessage(ZKPropertyMapMessage const&) = default;

private:
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
