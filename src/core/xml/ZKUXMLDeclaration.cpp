/*
 * Reads, copies and writes the XML declaration. read walks through the words up to ">", handing
 * the three known ones to the attribute reader and stepping over the others; the found pairs land
 * in fixed members, so their order in the text is not kept. Writing to a file goes through
 * writeToString.
 */
#include "core/xml/ZKUXMLDeclaration.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "core/xml/ZKUXMLUtil.h"

void* ZKUXMLDeclaration::operator new(std::size_t size, eAllocBucket) noexcept
{
    return ZKUXMLAllocatorSingleton::allocate<&IZKUXMLAllocator::allocateDeclaration>(size);
}

void ZKUXMLDeclaration::operator delete(void* p) noexcept
{
    ZKUXMLAllocatorSingleton::deallocate<&IZKUXMLAllocator::deallocateDeclaration>(p);
}

ZKUXMLNode* ZKUXMLDeclaration::copy() const
{
    ZKUXMLDeclaration* const declaration = new (kAllocBucketXML) ZKUXMLDeclaration();
    if (declaration != nullptr)
    {
        // Covers what the base node holds; the three attributes are members of this class and are
        // copied below.
        makeDeepCopy(declaration);
        declaration->mVersion = mVersion;
        declaration->mEncoding = mEncoding;
        declaration->mStandalone = mStandalone;
    }
    return declaration;
}

char const* ZKUXMLDeclaration::read(char const* text)
{
    // A node may be read again, and an attribute missing from the new text must not keep its
    // former value.
    mVersion = ZKUXMLAttribute();
    mEncoding = ZKUXMLAttribute();
    mStandalone = ZKUXMLAttribute();
    char const* p = ZKUXMLUtil::skipWhiteSpace(text);
    if (p == nullptr || !ZKUXMLUtil::stringEqual(p, "<?xml", true))
    {
        return ZKUXMLUtil::fail(p);
    }
    p += 5;
    for (;;)
    {
        p = ZKUXMLUtil::skipWhiteSpace(p);
        if (*p == 0)
        {
            return ZKUXMLUtil::fail(p);
        }
        // The "?" of the closing "?>" is no known word, so the loop below steps over it and the
        // next round ends here.
        if (*p == '>')
        {
            return p + 1;
        }
        // These compare beginnings without regard to case; the attribute reader then takes the
        // full name as written.
        ZKUXMLAttribute* const attribute = ZKUXMLUtil::stringEqual(p, "version", true)      ? &mVersion
                                           : ZKUXMLUtil::stringEqual(p, "encoding", true)   ? &mEncoding
                                           : ZKUXMLUtil::stringEqual(p, "standalone", true) ? &mStandalone
                                                                                            : nullptr;
        if (attribute != nullptr)
        {
            p = attribute->read(p);
            if (p == nullptr)
            {
                // The attribute reader has already gone through fail, so its more exact position
                // is not replaced here.
                return nullptr;
            }
            continue;
        }
        while (*p != 0 && !ZKUXMLUtil::isWhiteSpace(*p) && *p != '>')
        {
            ++p;
        }
    }
}

void ZKUXMLDeclaration::write(IZKUSynchronousFile& file, int indentLevel) const
{
    ZKString text;
    writeToString(text, indentLevel);
    file.write(text.c_str(), static_cast<unsigned int>(text.length()));
}

void ZKUXMLDeclaration::writeToString(ZKString& out, int) const
{
    ZKUXMLUtil::append(out, "<?xml ");
    for (ZKUXMLAttribute const* attribute : {&mVersion, &mEncoding, &mStandalone})
    {
        // Each pair ends in a space, so a version of 1.0 alone gives <?xml version="1.0" ?>.
        if (!attribute->empty())
        {
            ZKUXMLUtil::append(out, attribute->getName().getStr());
            ZKUXMLUtil::append(out, "=\"");
            ZKUXMLUtil::append(out, attribute->getValue().getStr());
            ZKUXMLUtil::append(out, "\" ");
        }
    }
    ZKUXMLUtil::append(out, "?>");
}
