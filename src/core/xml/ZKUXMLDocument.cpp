/*
 * Loads a document from a file or from memory, and saves it. Both ways in clear the old content
 * and end in read, which identifies the top-level nodes one after another and lets each read
 * itself. The end of the text, the failure position and the save type are shared state in
 * ZKUXMLUtil, set around a parse or save and reset afterwards, so parses and saves must not
 * overlap. Parse failures are passed to the error handler for files, not for text from memory.
 */
#include "core/xml/ZKUXMLDocument.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemory.h"
#include "core/string/ZKString.h"

namespace
{
// Passes everything on to the file and remembers whether every write took all its bytes.
class WriteCheckingFile : public IZKUSynchronousFile
{
public:
    explicit WriteCheckingFile(IZKUSynchronousFile& file) : mFile(file) {}

    bool isComplete() const { return mComplete; }

    bool isValid() const override { return mFile.isValid(); }
    unsigned int read(void* out, unsigned int count) override { return mFile.read(out, count); }
    unsigned int write(void const* bytes, unsigned int count) override
    {
        unsigned int const written = mFile.write(bytes, count);
        // Stays false after one short write, even if later writes succeed.
        mComplete = mComplete && written == count;
        return written;
    }
    bool seek(int offset, eSeekType type) override { return mFile.seek(offset, type); }
    unsigned int tell() const override { return mFile.tell(); }
    void close() override { mFile.close(); }
    unsigned int size() const override { return mFile.size(); }

private:
    IZKUSynchronousFile& mFile;
    bool mComplete = true;
};
} // namespace

void* ZKUXMLDocument::operator new(std::size_t size, eAllocBucket bucket) noexcept
{
    return zkAllocateMemory(size, bucket);
}

void ZKUXMLDocument::operator delete(void* p) noexcept
{
    zkDeallocateMemory(p);
}

bool ZKUXMLDocument::loadFile(char16_t const* path, IZKUSynchronousFile& file)
{
    // A malformed file still counts as loaded, and the nodes read up to the error stay in the
    // document; parseFile accepts a complete parse only.
    return readFile(path, file) != kFileUnread;
}

bool ZKUXMLDocument::parseFile(char16_t const* path, IZKUSynchronousFile& file)
{
    return readFile(path, file) == kFileParsed;
}

ZKUXMLDocument::eFileLoad ZKUXMLDocument::readFile(char16_t const* path, IZKUSynchronousFile& file)
{
    removeAttributes();
    removeChildren();
    ZKString name;
    name.convert(path);
    // Set before anything can fail, since reportFailure names the file from it.
    mName = ZKStringToken(name);
    if (!file.seek(0, IZKUSynchronousFile::kSeekEnd))
    {
        return kFileUnread;
    }
    // The position after seeking to the end serves as the file's length.
    unsigned int const length = file.tell();
    if (!file.seek(0, IZKUSynchronousFile::kSeekStart) || length == 0)
    {
        return kFileUnread;
    }
    auto* const text =
        static_cast<char*>(zkAllocateMemory(static_cast<unsigned long>(length) + 1, kAllocBucketXML));
    if (text == nullptr)
    {
        return kFileUnread;
    }
    eFileLoad result = kFileUnread;
    if (file.read(text, length) == length)
    {
        text[length] = 0;
        // Lets a binary section with zero bytes be searched up to the real end of the file.
        ZKUXMLUtil::setTextEnd(text + length);
        result = read(text) != nullptr ? kFileParsed : kFileMalformed;
        if (result == kFileMalformed)
        {
            // Must run while the buffer lives: it counts lines in text up to a failure position
            // inside it.
            reportFailure(text);
        }
        // Cleared along with the buffer, or a later parse could take an address in freed memory
        // for the end of its own text.
        ZKUXMLUtil::setTextEnd(nullptr);
    }
    zkDeallocateMemory(text);
    return result;
}

bool ZKUXMLDocument::loadData(char const* text)
{
    removeAttributes();
    removeChildren();
    mName.release();
    return text != nullptr && read(text) != nullptr;
}

bool ZKUXMLDocument::loadData(char const* text, unsigned long length)
{
    if (text == nullptr)
    {
        // Null takes the plain overload, which still clears the document and then returns false;
        // no end is computed from a null pointer.
        return loadData(text);
    }
    ZKUXMLUtil::setTextEnd(text + length);
    bool const parsed = loadData(text);
    ZKUXMLUtil::setTextEnd(nullptr);
    return parsed;
}

bool ZKUXMLDocument::saveFile(IZKUSynchronousFile& file, ZKUXMLUtil::ZKUXMLDocType type) const
{
    if (!file.isValid())
    {
        return false;
    }
    WriteCheckingFile checked(file);
    // The UTF-8 byte order mark goes through the checking wrapper too, so a short write of it
    // makes the save fail. read skips the same three bytes.
    checked.write("\xEF\xBB\xBF", 3);
    ZKUXMLUtil::setSaveType(type);
    write(checked, 0);
    // The type applies to whatever is written next, so it goes back to standard before returning.
    ZKUXMLUtil::setSaveType(ZKUXMLUtil::kDocTypeStandard);
    return checked.isComplete();
}

ZKUXMLNode* ZKUXMLDocument::copy() const
{
    ZKUXMLDocument* const document = new (kAllocBucketXML) ZKUXMLDocument();
    if (document != nullptr)
    {
        makeDeepCopy(document);
    }
    return document;
}

char const* ZKUXMLDocument::read(char const* text)
{
    ZKUXMLUtil::resetFailure();
    // Empty text is a failure, not an empty document.
    if (text == nullptr || *text == 0)
    {
        return ZKUXMLUtil::fail(text);
    }
    char const* p = text;
    if (p[0] == '\xEF' && p[1] == '\xBB' && p[2] == '\xBF')
    {
        p += 3;
    }
    p = ZKUXMLUtil::skipWhiteSpace(p);
    bool error = false;
    while (p != nullptr && *p != 0 && !error)
    {
        if (ZKUXMLNode* const node = identify(p, error))
        {
            p = node->read(p);
            // Added even if its read failed, so the document takes charge of the node and keeps
            // what was read before the error.
            addChild(node);
        }
        p = ZKUXMLUtil::skipWhiteSpace(p);
    }
    return p;
}

void ZKUXMLDocument::write(IZKUSynchronousFile& file, int indentLevel) const
{
    for (ZKUXMLNode const* child = getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        child->write(file, indentLevel);
        file.write("\n", 1);
    }
}

void ZKUXMLDocument::writeToString(ZKString& out, int indentLevel) const
{
    for (ZKUXMLNode const* child = getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        child->writeToString(out, indentLevel);
        ZKUXMLUtil::append(out, '\n');
    }
}

void ZKUXMLDocument::reportFailure(char const* text) const
{
    IZKErrorHandler* const handler = ZKUXMLUtil::getErrorHandler();
    if (handler == nullptr)
    {
        return;
    }
    char const* const failure = ZKUXMLUtil::getFailure() != nullptr ? ZKUXMLUtil::getFailure() : text;
    unsigned int line = 1;
    char const* lineStart = text;
    for (char const* p = text; p < failure; ++p)
    {
        if (*p == '\n')
        {
            ++line;
            lineStart = p + 1;
        }
    }
    ZKString message;
    message.printf("XML parse error in \"%s\" at line %u, column %u", mName.getStr().c_str(), line,
                   static_cast<unsigned int>(failure - lineStart) + 1);
    handler->report(message.c_str());
}
