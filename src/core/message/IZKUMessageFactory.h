#pragma once

class IZKPropertyMap;
class ZKUMessage;
class ZKUXMLNode;

// Makes messages from a type id or from data, by cloning the prototype registered for the type.
// Every result belongs to the caller; null when the type has no prototype.
class IZKUMessageFactory
{
public:
    virtual ~IZKUMessageFactory() = default;
    // Takes ownership of prototype; one registered before for the id is deleted. A null prototype
    // (a registry out of memory) leaves the type without one.
    virtual void registerMessagePrototype(unsigned int typeId, ZKUMessage* prototype) = 0;
    virtual ZKUMessage* createMessage(unsigned int typeId) const = 0;
    // The type named by the attribute "type"; the message then loads itself from the element.
    virtual ZKUMessage* createMessage(ZKUXMLNode const& element) const = 0;
    // The type named by the key "type"; the message then loads itself from the map.
    virtual ZKUMessage* createMessage(IZKPropertyMap const& map) const = 0;
};
