/*
 * Keeps unrecognised markup as one raw name token: reading cuts it out between the angle brackets
 * and writing puts them back around it.
 */
#include "core/xml/ZKUXMLUnknown.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "core/xml/ZKUXMLUtil.h"

void* ZKUXMLUnknown::operator new(std::size_t size, eAllocBucket) noexcept
{
    return ZKUXMLAllocatorSingleton::allocate<&IZKUXMLAllocator::allocateUnknown>(size);
}

void ZKUXMLUnknown::operator delete(void* p) noexcept
{
    ZKUXMLAllocatorSingleton::deallocate<&IZKUXMLAllocator::deallocateUnknown>(p);
}

ZKUXMLNode* ZKUXMLUnknown::copy() const
{
    ZKUXMLUnknown* const unknown = new (kAllocBucketXML) ZKUXMLUnknown();
    if (unknown != nullptr)
    {
        makeDeepCopy(unknown);
    }
    return unknown;
}

char const* ZKUXMLUnknown::read(char const* text)
{
    char const* const start = ZKUXMLUtil::skipWhiteSpace(text);
    // The null test must come before the dereference; a null start makes fail return null without
    // recording a position.
    if (start == nullptr || *start != '<')
    {
        return ZKUXMLUtil::fail(start);
    }
    char const* const markup = start + 1;
    unsigned long n = 0;
    while (markup[n] != 0 && markup[n] != '>')
    {
        // A name of 63 bytes passes; the 64th makes n 64, and the position reported is that byte,
        // markup + 63.
        if (++n > kMaxLength)
        {
            return ZKUXMLUtil::fail(markup + n - 1);
        }
    }
    if (!ZKUXMLUtil::intern(markup, n, &mName))
    {
        return ZKUXMLUtil::fail(markup);
    }
    return markup[n] == '>' ? markup + n + 1 : markup + n;
}

void ZKUXMLUnknown::write(IZKUSynchronousFile& file, int indentLevel) const
{
    ZKString text;
    writeToString(text, indentLevel);
    file.write(text.c_str(), static_cast<unsigned int>(text.length()));
}

void ZKUXMLUnknown::writeToString(ZKString& out, int indentLevel) const
{
    ZKUXMLUtil::indent(out, indentLevel);
    ZKUXMLUtil::append(out, '<');
    // The name is appended raw, not through writeString, because read decodes no references: an
    // escaped quote would come back as different markup.
    ZKUXMLUtil::append(out, mName.getStr());
    ZKUXMLUtil::append(out, '>');
}
