/*
 * Writes a property map into an XML tree. saveProperty lets the map visit this object,
 * handleProperty collects what is visited, and the sorted entries then go through processProperty,
 * which makes a node for each and calls the saver of its type. A nested map leads back into
 * saveProperty, so the current node and list are saved and restored around each level. A property
 * with a file name becomes a reference element, and its map goes into a document of its own.
 */
#include "property/xml/ZKPropertyMapSaverXML.h"

#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLElement.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKPropertyXML.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

namespace
{
// The name stays below the data root: not absolute, no drive or device prefix, no "..".
bool staysInDataRoot(ZKUnicodeString const& name)
{
    char16_t const* const text = name.c_str();
    if (text[0] == u'/' || text[0] == u'\\')
    {
        return false;
    }
    char16_t const* segment = text;
    // Each pass ends a segment at a slash, a backslash or the terminator. In "a/../b" the second
    // slash is at index 4 and the segment starts at 2, so the two dots are found and the name is
    // refused; "..a" passes, being three characters long. A colon refuses the name wherever it
    // stands.
    for (char16_t const* p = text;; ++p)
    {
        if (*p == u':')
        {
            return false;
        }
        if (*p == u'/' || *p == u'\\' || *p == 0)
        {
            if (p - segment == 2 && segment[0] == u'.' && segment[1] == u'.')
            {
                return false;
            }
            if (*p == 0)
            {
                return true;
            }
            segment = p + 1;
        }
    }
}
} // namespace

ZKPropertyMapSaverXML::ZKPropertyMapSaverXML(ZKPropertyKeyToTypeMap const& keyTypes,
                                             IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem,
                                             IZKErrorHandler& errorHandler)
    : mKeyTypes(keyTypes), mFileSystem(fileSystem), mResourceManager(resourceManager),
      mErrorHandler(errorHandler)
{
}

ZKPropertyMapSaverXML::~ZKPropertyMapSaverXML()
{
    for (auto const& entry : mSavers)
    {
        // This object may be registered as its own saver for nested maps; deleting that entry
        // would run this destructor again. Any other saver must be registered for one type only,
        // since it is deleted once per entry.
        if (entry.value != this)
        {
            delete entry.value;
        }
    }
}

void ZKPropertyMapSaverXML::addPropertySaver(ZKPropertyType type, IZKPropertySaverXML* saver)
{
    auto const present = mSavers.find(type);
    if (present != mSavers.end())
    {
        // Registering the same saver again must not delete it, as the pointer is stored just
        // below.
        if (present->value != saver && present->value != this)
        {
            delete present->value;
        }
        present->value = saver;
        return;
    }
    mSavers.insert(type, saver, true);
}

IZKPropertySaverXML* ZKPropertyMapSaverXML::getSaver(ZKPropertyType type) const
{
    auto const entry = mSavers.find(type);
    // Null means that nothing is registered for the type; callers then leave the property out.
    return entry != mSavers.end() ? entry->value : nullptr;
}

void ZKPropertyMapSaverXML::handleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                           ZKPropertyValue const& value)
{
    // Without a list no saveProperty call is collecting, and the visit is ignored.
    if (mpCurrentList != nullptr)
    {
        // The key is copied but the value is only pointed to, so the map has to keep its values
        // alive and in place until saveProperty has written them.
        mpCurrentList->push_back({key, type, &value});
    }
}

void ZKPropertyMapSaverXML::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKURefCountedPtr<IZKPropertyMap> const& map = value.get<ZKURefCountedPtr<IZKPropertyMap>>();
    if (!map)
    {
        return;
    }
    // Nested maps come through this method on the same object, so the outer level's node and list
    // are kept on the stack.
    ZKUXMLNode* const previousNode = mpCurrentNode;
    PropertyList* const previousList = mpCurrentList;
    PropertyList collected;
    mpCurrentNode = &node;
    mpCurrentList = &collected;
    map->acceptPropertyVisitor(*this);
    // Collecting ends here, before any saver runs; the node stays set, because processProperty
    // takes it as the parent.
    mpCurrentList = previousList;
    // Sorted by key text, not by the map's own order, so the output does not depend on the order
    // in which keys were interned.
    std::sort(collected.begin(), collected.end(),
              [](PropertyContainer const& a, PropertyContainer const& b) { return a.key.alphaLess(b.key); });
    for (PropertyContainer const& entry : collected)
    {
        processProperty(entry.key, *entry.value);
    }
    mpCurrentNode = previousNode;
}

void ZKPropertyMapSaverXML::processProperty(ZKPropertyKey const& key, ZKPropertyValue const& value)
{
    // A property value without a base value has nothing to write.
    if (value.getBaseValue() == nullptr)
    {
        return;
    }
    // The declared type picks the saver; the type that the visitor was given is not used here.
    auto const declared = mKeyTypes.find(key);
    if (declared == mKeyTypes.end() || declared->second == kPropertyType_NotSerialized)
    {
        return;
    }
    IZKPropertySaverXML* const saver = getSaver(declared->second);
    if (saver == nullptr)
    {
        return;
    }
    ZKUXMLNode* const node = createXMLNodeForSaver(*saver, key, declared->second);
    if (node == nullptr)
    {
        return;
    }
    // The new node is current while its saver runs, then the parent is put back before the next
    // property. The node is attached even if the saver left it empty, as the raw-data saver does
    // when it refuses a payload.
    ZKUXMLNode* const parent = mpCurrentNode;
    mpCurrentNode = node;
    saver->saveProperty(value, *node);
    mpCurrentNode = parent;
    parent->addChild(node);
}

ZKUXMLNode* ZKPropertyMapSaverXML::createXMLNodeForSaver(IZKPropertySaverXML const& saver,
                                                         ZKPropertyKey const& key, ZKPropertyType type) const
{
    if (saver.isBinary())
    {
        // Raw data starts with the name and its terminator, and the saver appends the value behind
        // them. A key "size" gives 5 bytes, and an int after it makes 9. A key without text is
        // written under its type's name.
        auto* const data = new (kAllocBucketSaving) ZKUXMLBinaryData;
        if (data != nullptr)
        {
            // The token is held while its text is copied.
            ZKStringToken const token =
                key.getToken().empty() ? ConvertPropertyTypeEnumToString(type) : key.getToken();
            ZKString const& name = token.getStr();
            data->setData(reinterpret_cast<unsigned char const*>(name.c_str()), name.length() + 1);
        }
        return data;
    }
    auto* const element = new (kAllocBucketSaving) ZKUXMLElement(ZKPropertyXML::kPropertyString);
    if (element != nullptr)
    {
        element->setAttributeStringToken(ZKPropertyXML::kNameString, key.getToken());
        element->setAttributeStringToken(ZKPropertyXML::kTypeString, ConvertPropertyTypeEnumToString(type));
    }
    return element;
}

ZKUXMLNode* ZKPropertyMapSaverXML::saveSingleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                                      ZKPropertyValue const& value,
                                                      ZKUnicodeString const* fileName)
{
    // A file name takes precedence over the saver lookup: the type passed in then plays no part,
    // and the value is written as a property map.
    if (fileName != nullptr && !fileName->empty())
    {
        return saveRefElement(key, value, *fileName);
    }
    IZKPropertySaverXML* const saver = getSaver(type);
    if (saver == nullptr)
    {
        return nullptr;
    }
    ZKUXMLNode* const node = createXMLNodeForSaver(*saver, key, type);
    if (node != nullptr)
    {
        saver->saveProperty(value, *node);
    }
    return node;
}

ZKUXMLNode* ZKPropertyMapSaverXML::saveRefElement(ZKPropertyKey const& key, ZKPropertyValue const& value,
                                                  ZKUnicodeString const& fileName)
{
    ZKString name;
    // Converted before the checks because the length limit applies to the converted text, and the
    // report prints it too. A name of 511 characters is accepted, one of 512 refused; the report
    // shows at most 200.
    name.convert(fileName.c_str());
    if (!staysInDataRoot(fileName) || name.length() > kMaxRefFileNameLength)
    {
        ZKString message;
        message.printf("XML reference file name '%.200s' is not a file below the data root; not saved.",
                       name.c_str());
        mErrorHandler.report(message.c_str());
        return nullptr;
    }
    auto* const element = new (kAllocBucketSaving) ZKUXMLElement(ZKPropertyXML::kPropertyString);
    if (element == nullptr)
    {
        return nullptr;
    }
    element->setAttributeStringToken(ZKPropertyXML::kNameString, key.getToken());
    element->setAttributeStringToken(ZKPropertyXML::kTypeString,
                                     ConvertPropertyTypeEnumToString(kPropertyType_XMLRef));
    element->setAttributeString(ZKPropertyXML::kValString, name);
    // Runs after the element exists, so that running out of memory for the element leaves no file
    // written. The element carries the XML reference type, while the file's own property is typed
    // as a property map.
    saveRefProperty(key, kPropertyType_propertymap, value, fileName);
    return element;
}

void ZKPropertyMapSaverXML::saveRefProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                            ZKPropertyValue const& value, ZKUnicodeString const& fileName)
{
    ZKUXMLDocument document;
    // The null file name makes this write the map itself; passing the name on would lead back to
    // saveRefElement without end.
    document.addChild(saveSingleProperty(key, type, value, nullptr));
    ZKUnicodeString path;
    if (!mResourceManager.getFilename(path, ZKUResourceName(fileName), kResourceTypeXml))
    {
        return;
    }
    IZKUSynchronousFile* const file =
        mFileSystem.openFile(path, ZKUFileMode::kAccessCreate, ZKUFileMode::kOpenText, kAllocBucketSaving);
    if (file == nullptr)
    {
        return;
    }
    if (file->isValid())
    {
        document.saveFile(*file, ZKUXMLUtil::kDocTypeStandard);
    }
    // An opened file is closed even when it is not valid and nothing was written.
    mFileSystem.closeFile(file);
}
