#pragma once
#include "core/string/ZKStringToken.h"
#include "property/value/ZKPropertyMapMessage.h"

// A message to or about a GUI layout: the layout's name lives in the payload map under "GUIName";
// the map's other properties are the data for the layout. The map always exists.
class ZKGUIMessage : public ZKPropertyMapMessage
{
public:
    // Where a name added to the map lives.
    static constexpr eAllocBucket kAllocBucketName = static_cast<eAllocBucket>(4);

    ZKGUIMessage(unsigned int type, ZKStringToken const& name);
    // A null map is replaced by a new one; the name is written into the map.
    ZKGUIMessage(unsigned int type, ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> data);

    // A shallow copy of the map (nested maps and vectors shared) under the current name.
    ZKUMessage* clone() const override;
    // The map from the node, then the name from the attribute "GUIName", keeping the map's name
    // when the attribute is absent.
    void loadXML(ZKUXMLNode const& node) override;
    // The map as the base reads it; a "GUIName" in the given map becomes the name.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    ZKStringToken const& getGUILayoutName() const;
    void setGUILayoutName(ZKStringToken const& name);
};
