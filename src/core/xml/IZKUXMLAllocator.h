#pragma once
#include "core/memory/eAllocBucket.h"

// The bucket of the XML reader's own memory: binary payloads, document copies, overflow
// attributes, the blocks of nodes that no pool could take.
constexpr eAllocBucket kAllocBucketXML = static_cast<eAllocBucket>(69);

// Supplies the memory of XML elements, comments, declarations, unknown nodes, text nodes and
// attributes: each allocate returns one block big enough for its class, or null when none can be
// had. A block goes back through the matching deallocate.
class IZKUXMLAllocator
{
public:
    virtual ~IZKUXMLAllocator() = default;
    virtual void* allocateElement() = 0;
    virtual void deallocateElement(void* p) = 0;
    virtual void* allocateComment() = 0;
    virtual void deallocateComment(void* p) = 0;
    virtual void* allocateDeclaration() = 0;
    virtual void deallocateDeclaration(void* p) = 0;
    virtual void* allocateUnknown() = 0;
    virtual void deallocateUnknown(void* p) = 0;
    virtual void* allocateTextNode() = 0;
    virtual void deallocateTextNode(void* p) = 0;
    virtual void* allocateAttribute() = 0;
    virtual void deallocateAttribute(void* p) = 0;
};
