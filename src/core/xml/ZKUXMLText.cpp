/*
 * Makes, copies, reads and writes text nodes, with the node's name token as the only content:
 * reading fills it through ZKUXMLUtil, writing escapes it, and storage comes from the installed
 * allocator.
 */
#include "core/xml/ZKUXMLText.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "core/xml/ZKUXMLUtil.h"

void* ZKUXMLText::operator new(std::size_t size, eAllocBucket) noexcept
{
    return ZKUXMLAllocatorSingleton::allocate<&IZKUXMLAllocator::allocateTextNode>(size);
}

void ZKUXMLText::operator delete(void* p) noexcept
{
    ZKUXMLAllocatorSingleton::deallocate<&IZKUXMLAllocator::deallocateTextNode>(p);
}

ZKUXMLNode* ZKUXMLText::copy() const
{
    ZKUXMLText* const text = new (kAllocBucketXML) ZKUXMLText();
    // The class's operator new is noexcept, so a failed allocation gives null here and the
    // constructor is not run; the caller then gets null as the copy.
    if (text != nullptr)
    {
        makeDeepCopy(text);
    }
    return text;
}

char const* ZKUXMLText::read(char const* text)
{
    return ZKUXMLUtil::readText(text, &mName, true, '<');
}

void ZKUXMLText::write(IZKUSynchronousFile& file, int) const
{
    ZKString text;
    // The file gets the same bytes as a string would, since the escaping is done once, in
    // writeToString.
    writeToString(text, 0);
    if (!text.empty())
    {
        file.write(text.c_str(), static_cast<unsigned int>(text.length()));
    }
}

void ZKUXMLText::writeToString(ZKString& out, int) const
{
    ZKUXMLUtil::writeString(mName.getStr(), &out);
}

bool ZKUXMLText::isBlank() const
{
    ZKString const& text = mName.getStr();
    for (unsigned long i = 0; i < text.length(); ++i)
    {
        if (!ZKUXMLUtil::isWhiteSpace(text.c_str()[i]))
        {
            return false;
        }
    }
    return true;
}
