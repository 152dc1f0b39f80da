#pragma once
#include "core/xml/ZKUXMLNode.h"

#include <cstddef>

// Raw bytes, read from and written as a CDATA section. The node and its payload come from the
// memory manager (XML bucket).
class ZKUXMLBinaryData : public ZKUXMLNode
{
public:
    ZKUXMLBinaryData() : ZKUXMLNode(BINARY_DATA) {}
    ~ZKUXMLBinaryData() override;

    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;

    // A new node with a copy of the payload.
    ZKUXMLNode* copy() const override;
    // "<![CDATA[" bytes "]]>": the bytes as they are. Null when the text ends before "]]>".
    char const* read(char const* text) override;
    void write(IZKUSynchronousFile& file, int indentLevel) const override;
    // Writes nothing: the string form carries no raw bytes.
    void writeToString(ZKString& out, int indentLevel) const override;

    unsigned char const* getData() const { return mpData; }
    unsigned long getSize() const { return mSize; }
    void clearData();
    // Copies n bytes in; n = 0 leaves the payload as it was. False when no memory (payload empty).
    bool setData(unsigned char const* bytes, unsigned long n);
    // Replaces the payload by n undefined bytes and returns them; null for n = 0 or no memory
    // (payload empty).
    unsigned char* overwriteData(unsigned long n);
    // Grows the payload by n bytes and returns where they go; null for n = 0 or no memory
    // (payload unchanged).
    unsigned char* appendData(unsigned long n);

private:
    unsigned char* mpData = nullptr;
    unsigned long mSize = 0;
};
