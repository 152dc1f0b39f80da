#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUMessage.h"

#include <vector>

class ZKPropertyLoaderXMLZKUMessage;
class ZKUXMLNode;

// Reads a run of sibling elements, each in the form of a "Message" property, as a list of messages.
class ZKAMessageListFromXMLParser
{
public:
    static constexpr eAllocBucket kAllocBucketList = static_cast<eAllocBucket>(13);
    using MessageList = std::vector<ZKURefCountedPtr<ZKUMessage>,
                                    ZKAllocator<ZKURefCountedPtr<ZKUMessage>, kAllocBucketList>>;

    explicit ZKAMessageListFromXMLParser(ZKPropertyLoaderXMLZKUMessage& loader) : mLoader(loader) {}

    // One entry per element from first on, in document order; null where no message could be made,
    // so entries keep their places. A null first element appends nothing.
    void parseMessageList(ZKUXMLNode const* first, eAllocBucket bucket, MessageList& out) const;

private:
    ZKPropertyLoaderXMLZKUMessage& mLoader;
};
