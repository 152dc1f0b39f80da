#pragma once

class IZKPropertyMap;
class IZKUResourceManager;
class ZKUXMLNode;

// Sends messages described by XML elements (the message factory's form) on the process-wide bus.
// Elements naming no known type send nothing.
class ZKUMessageSendFromFile
{
public:
    // The resource manager that messages sent from files load through, while the resource system
    // has its types registered; null otherwise.
    static void setResourceManager(IZKUResourceManager* resources) { spResourceManager = resources; }
    static IZKUResourceManager* getResourceManager() { return spResourceManager; }

    // Dispatched at once to target only.
    static void sendDirectedMessageFromNode(ZKUXMLNode const& element, unsigned int const& target);
    static void enqueueMessageFromNode(ZKUXMLNode const& element);
    // The element must describe a property-map message; data's entries are copied into its map,
    // replacing those of the same key. Any other message is sent as it is.
    static void enqueuePropertyMapMessageFromNodeWithData(ZKUXMLNode const& element, IZKPropertyMap* data);

private:
    static inline IZKUResourceManager* spResourceManager = nullptr;
};
