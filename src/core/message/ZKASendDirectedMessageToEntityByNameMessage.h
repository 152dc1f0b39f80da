#pragma once
#include "core/string/ZKStringToken.h"
#include "property/value/ZKPropertyMapMessage.h"

// "SendDirectedMessageByEntityName": carries the description of another message (the map) and the
// name of the entity that must receive it, so data can address an entity it knows only by name.
class ZKASendDirectedMessageToEntityByNameMessage : public ZKPropertyMapMessage
{
public:
    // Over a new empty map.
    explicit ZKASendDirectedMessageToEntityByNameMessage(ZKStringToken const& entityName);
    // Shares map.
    ZKASendDirectedMessageToEntityByNameMessage(ZKStringToken const& entityName,
                                                ZKURefCountedPtr<IZKPropertyMap> map);

    // The same entity name, sharing the same map: the description is not copied.
    ZKUMessage* clone() const override;
    // The type, then the attribute "EntityName"; a missing one keeps the name.
    void loadXML(ZKUXMLNode const& node) override;
    // The type and the map under "val", then "EntityName"; a missing one keeps the name.
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    ZKStringToken const& getEntityName() const { return mEntityName; }

private:
    ZKStringToken mEntityName;
};
