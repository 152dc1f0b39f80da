#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/eAllocBucket.h"

class IZKPropertyMap;
class ZKUXMLNode;

// A bus message: a numeric type id and, in derived classes, one typed payload. Type id 0 is the
// type of no registered name; nothing subscribes to it. Messages are shared through counted
// pointers, owned by the bus once queued, or built on a sender's stack and dispatched at once.
class ZKUMessage : public ZKURefCounted
{
public:
    // Where clones of messages live.
    static constexpr eAllocBucket kAllocBucketMessages = static_cast<eAllocBucket>(65);

    explicit ZKUMessage(unsigned int typeId) : mTypeId(typeId) {}
    ZKUMessage& operator=(ZKUMessage const&) = delete;
    virtual ~ZKUMessage() = default;

    // A new message of the same class, type id and payload (a plain message here); the caller owns
    // it. Null when no memory can be had.
    virtual ZKUMessage* clone() const;
    // The type id of the attribute "type" (0 when absent or unregistered); payloads follow.
    virtual void loadXML(ZKUXMLNode const& node);
    // The type id of the map's "type" (0 when absent or unregistered); payloads follow.
    virtual void loadFromPropertyMap(IZKPropertyMap const& map);
    // Writes "type", the type's name (the empty token for an unregistered id); never the payload.
    virtual void saveToPropertyMap(IZKPropertyMap& map) const;
    virtual bool isPropertyMapMessage() const { return false; }

    unsigned int getTypeId() const { return mTypeId; }
    void setTypeId(unsigned int typeId) { mTypeId = typeId; }

protected:
    // For clones: the copy starts with no counted pointer holding it.
    ZKUMessage(ZKUMessage const&) = default;

private:
    unsigned int mTypeId;
};
