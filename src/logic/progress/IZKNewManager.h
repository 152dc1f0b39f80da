#pragma once

class ZKANewNode;
class ZKIdentifier;

// Marks items as new until the player has used them.
class IZKNewManager
{
public:
    virtual ~IZKNewManager() = default;
    // False for ids without a marker.
    virtual bool isNew(ZKIdentifier const& id) const = 0;
    // Set or clear the item's own marker; ids without a marker are ignored.
    virtual void enableNew(ZKIdentifier const& id) = 0;
    virtual void disableNew(ZKIdentifier const& id) = 0;
    // Null for ids without a marker.
    virtual ZKANewNode* getNode(ZKIdentifier const& id) = 0;
};
