// Converts a property-map file into the other form:
//   pmptool INPUT OUTPUT
// INPUT is read in whichever form it holds (binary when it begins with "ZKBINARY", XML otherwise).
// OUTPUT is written in the binary form when its name ends in ".pmp" or ".dsc", as XML otherwise.
// Keys take the types the game declares for them. Only values stored alike in both forms are
// converted (numbers, strings, vectors, transforms, lists and nested maps); a key of another type,
// a key without a declared type, an element whose type is not its key's, and anything the loaders
// and savers report make the conversion fail.
#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "game/app/registry/QXRegisterPropertyTypes.h"
#include "property/binary/IZKUPropertyMapLoadSerializer.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyKeyToSerializationObjectMapper.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyMapSaverBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/keys/ZKRegisterPropertyTypes.h"
#include "property/keys/ZKURegisterPropertyTypes.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarBinary.h"
#include "property/xml/ZKBinaryPropertyHeader.h"
#include "property/xml/ZKPropertyLoaderXMLBool.h"
#include "property/xml/ZKPropertyLoaderXMLFloat.h"
#include "property/xml/ZKPropertyLoaderXMLFloatList.h"
#include "property/xml/ZKPropertyLoaderXMLInt.h"
#include "property/xml/ZKPropertyLoaderXMLIntList.h"
#include "property/xml/ZKPropertyLoaderXMLString.h"
#include "property/xml/ZKPropertyLoaderXMLStringToken.h"
#include "property/xml/ZKPropertyLoaderXMLUnicodeString.h"
#include "property/xml/ZKPropertyLoaderXMLUnicodeStringToken.h"
#include "property/xml/ZKPropertyLoaderXMLUnsignedInt.h"
#include "property/xml/ZKPropertyLoaderXMLVector2.h"
#include "property/xml/ZKPropertyLoaderXMLVector3.h"
#include "property/xml/ZKPropertyLoaderXMLZKUTransform.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertySaverXMLBool.h"
#include "property/xml/ZKPropertySaverXMLFloat.h"
#include "property/xml/ZKPropertySaverXMLFloatList.h"
#include "property/xml/ZKPropertySaverXMLInt.h"
#include "property/xml/ZKPropertySaverXMLIntList.h"
#include "property/xml/ZKPropertySaverXMLString.h"
#include "property/xml/ZKPropertySaverXMLStringToken.h"
#include "property/xml/ZKPropertySaverXMLUnicodeString.h"
#include "property/xml/ZKPropertySaverXMLUnicodeStringToken.h"
#include "property/xml/ZKPropertySaverXMLUnsignedInt.h"
#include "property/xml/ZKPropertySaverXMLVector2.h"
#include "property/xml/ZKPropertySaverXMLVector3.h"
#include "property/xml/ZKPropertySaverXMLZKUTransform.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "resource/ZKNullByteSwizzler.h"
#include "support/NullResourceManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The types whose values the XML loaders make exactly as the binary loader does.
constexpr ZKPropertyType kConvertedTypes[] = {
    kPropertyType_bool,          kPropertyType_int,
    kPropertyType_UnsignedInt,   kPropertyType_float,
    kPropertyType_string,        kPropertyType_stringtoken,
    kPropertyType_unicodestring, kPropertyType_unicodestringtoken,
    kPropertyType_vector2,       kPropertyType_vector3,
    kPropertyType_ZKUTransform,  kPropertyType_FloatList,
    kPropertyType_IntList,       kPropertyType_propertymap,
};
// The types raw values inside XML may have.
constexpr ZKPropertyType kRawTypes[] = {kPropertyType_int, kPropertyType_unicodestring,
                                        kPropertyType_unicodestringtoken};

template <std::size_t N> bool isOneOf(ZKPropertyType type, ZKPropertyType const (&types)[N])
{
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Prints every report and remembers that there was one.
class PrintingErrorHandler : public IZKErrorHandler
{
public:
    void report(char const* text) override
    {
        std::fprintf(stderr, "pmptool: %s\n", text);
        failed = true;
    }

    bool failed = false;
};

// A file held in memory; writes may go back over what was written.
class BytesFile : public IZKUSynchronousFile
{
public:
    explicit BytesFile(std::vector<unsigned char> content = {}) : bytes(std::move(content)) {}

    bool isValid() const override { return true; }
    unsigned int read(void* out, unsigned int count) override
    {
        unsigned int const n = std::min(count, size() - position);
        std::memcpy(out, bytes.data() + position, n);
        position += n;
        return n;
    }
    unsigned int write(void const* data, unsigned int count) override
    {
        auto const* const first = static_cast<unsigned char const*>(data);
        bytes.resize(std::max<std::size_t>(bytes.size(), std::size_t{position} + count));
        std::copy_n(first, count, bytes.begin() + position);
        position += count;
        return count;
    }
    bool seek(int offset, eSeekType type) override
    {
        long const base = type == kSeekStart ? 0 : type == kSeekCurrent ? position : size();
        if (base + offset < 0 || base + offset > size())
        {
            return false;
        }
        position = static_cast<unsigned int>(base + offset);
        return true;
    }
    unsigned int tell() const override { return position; }
    void close() override {}
    unsigned int size() const override { return static_cast<unsigned int>(bytes.size()); }

    std::vector<unsigned char> bytes;
    unsigned int position = 0;
};

// Nested maps are written inline, so no file is ever opened.
class NoFiles : public IZKUFileSystem
{
public:
    IZKUSynchronousFile* openFile(ZKUnicodeString const&, ZKUFileMode::eAccessMode, ZKUFileMode::eOpenMode,
                                  eAllocBucket) override
    {
        return nullptr;
    }
    void closeFile(IZKUSynchronousFile*) override {}
    bool fileExists(ZKUnicodeString const&) override { return false; }
    IZKUSynchronousFile* createFile(ZKUnicodeString const&, ZKUFileMode::eOpenMode, eAllocBucket) override
    {
        return nullptr;
    }
    void mountDrive(IZKUFileSystemDrive*) override {}
    void mountDriveLowestPriority(IZKUFileSystemDrive*) override {}
    void dismountDrive(IZKUFileSystemDrive*) override {}
    bool fileExistsWithPermutations(ZKUnicodeString&, IFilenamePermutations&, eDriveFilter) override
    {
        return false;
    }
};

// Archetypes are expanded when the game loads a map, not when it is baked.
class NoArchetypes : public IZKArchetypeExpander
{
public:
    IZKPropertyMap* expandArchetypes(IZKPropertyMap* map, ZKUResourceName const&) override { return map; }
};

// Reports every key of a map, nested maps included, whose type is not converted.
class ConvertedTypesCheck : public IZKPropertyVisitor
{
public:
    ConvertedTypesCheck(ZKPropertyKeyToTypeMap const& keyTypes, IZKErrorHandler& errors)
        : mKeyTypes(keyTypes), mErrors(errors)
    {
    }
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const& value) override
    {
        auto const declared = mKeyTypes.find(key);
        ZKPropertyType const type = declared != mKeyTypes.end() ? declared->second : kPropertyType_Unknown;
        if (!isOneOf(type, kConvertedTypes))
        {
            ZKString message;
            message.printf("key '%s' is of type '%s', which is not converted",
                           key.getToken().getStr().c_str(),
                           ConvertPropertyTypeEnumToString(type).getStr().c_str());
            mErrors.report(message.c_str());
        }
        else if (type == kPropertyType_propertymap && value.get<ZKURefCountedPtr<IZKPropertyMap>>())
        {
            value.get<ZKURefCountedPtr<IZKPropertyMap>>()->acceptPropertyVisitor(*this);
        }
    }

private:
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    IZKErrorHandler& mErrors;
};

class Converter
{
public:
    Converter()
        : mBinaryLoaders(mKeyTypes, mErrors), mLoaders(mKeyTypes, mErrors, &mBinaryLoaders),
          mXMLSaver(mKeyTypes, mResources, mFiles, mErrors),
          mMaster(mLoaders,
                  new (kAllocBucketGeneral) ZKPropertyMapLoaderBinary(mKeyTypes, mDeserializers, mErrors))
    {
        SAL::setInstance(&mSal);
        // The game's order: the first registration of a key wins.
        QXRegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        ZKURegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        ZKRegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        ZKSerializableTypeRegistrar().registerSerializableTypes(mSerializableTypes);
        ZKPropertyValueDeserializerRegistrar(mPropertyDeserializer).registerDeserializers(mDeserializers);
        ZKBasicTypesLoaderRegistrarBinary{mBinaryLoaders};
        registerXML();
    }
    ~Converter() { SAL::setInstance(nullptr); }
    Converter(Converter const&) = delete;
    Converter& operator=(Converter const&) = delete;

    // The input's bytes in the output's form; false when anything was reported.
    bool convert(std::vector<unsigned char> input, bool toBinary, std::vector<unsigned char>& output)
    {
        BytesFile in(std::move(input));
        IZKUPropertyMapLoadSerializer const* const loader = mMaster.getLoader(in);
        bool const fromXML =
            loader != nullptr && dynamic_cast<ZKPropertyMapLoaderBinary const*>(loader) == nullptr;
        if (loader == nullptr || (fromXML && !checkXMLTypes(in.bytes)))
        {
            return false;
        }
        ZKURefCountedPtr<IZKPropertyMap> const map(
            loader->loadMap(in, ZKUResourceName(u"pmptool"), kAllocBucketGeneral));
        if (!map)
        {
            mErrors.report("the input holds no property map");
            return false;
        }
        ConvertedTypesCheck check(mKeyTypes, mErrors);
        map->acceptPropertyVisitor(check);
        BytesFile out;
        bool const saved = toBinary ? mBinarySaver.saveMap(map, out)
                                    : ZKUPropertyMapSaveSerializerXML(mXMLSaver).saveMap(map, out);
        if (!saved)
        {
            mErrors.report("some properties could not be saved");
        }
        output = std::move(out.bytes);
        return !mErrors.failed;
    }

private:
    void registerXML()
    {
        struct Pair
        {
            ZKPropertyType type;
            IZKPropertyLoaderXML* loader;
            IZKPropertySaverXML* saver;
        } const pairs[] = {
            {kPropertyType_bool, new ZKPropertyLoaderXMLBool, new ZKPropertySaverXMLBool},
            {kPropertyType_int, new ZKPropertyLoaderXMLInt, new ZKPropertySaverXMLInt},
            {kPropertyType_UnsignedInt, new ZKPropertyLoaderXMLUnsignedInt,
             new ZKPropertySaverXMLUnsignedInt},
            {kPropertyType_float, new ZKPropertyLoaderXMLFloat, new ZKPropertySaverXMLFloat},
            {kPropertyType_string, new ZKPropertyLoaderXMLString, new ZKPropertySaverXMLString},
            {kPropertyType_stringtoken, new ZKPropertyLoaderXMLStringToken,
             new ZKPropertySaverXMLStringToken},
            {kPropertyType_unicodestring, new ZKPropertyLoaderXMLUnicodeString,
             new ZKPropertySaverXMLUnicodeString},
            {kPropertyType_unicodestringtoken, new ZKPropertyLoaderXMLUnicodeStringToken,
             new ZKPropertySaverXMLUnicodeStringToken},
            {kPropertyType_vector2, new ZKPropertyLoaderXMLVector2, new ZKPropertySaverXMLVector2},
            {kPropertyType_vector3, new ZKPropertyLoaderXMLVector3, new ZKPropertySaverXMLVector3},
            {kPropertyType_ZKUTransform, new ZKPropertyLoaderXMLZKUTransform,
             new ZKPropertySaverXMLZKUTransform},
            {kPropertyType_FloatList, new ZKPropertyLoaderXMLFloatList, new ZKPropertySaverXMLFloatList},
            {kPropertyType_IntList, new ZKPropertyLoaderXMLIntList, new ZKPropertySaverXMLIntList},
        };
        for (Pair const& pair : pairs)
        {
            mLoaders.registerLoader(pair.type, pair.loader);
            mXMLSaver.addPropertySaver(pair.type, pair.saver);
        }
        mLoaders.registerLoader(kPropertyType_propertymap,
                                new ZKPropertyMapLoaderXML(mMapFactory, mLoaders, new NoArchetypes, nullptr));
        mXMLSaver.addPropertySaver(kPropertyType_propertymap, &mXMLSaver);
    }

    // Every property of the XML text is of its key's declared type, and a converted one.
    bool checkXMLTypes(std::vector<unsigned char> const& text)
    {
        std::vector<char> terminated(text.begin(), text.end());
        terminated.push_back(0);
        ZKUXMLDocument document;
        if (!document.loadData(terminated.data(), text.size()) || document.getFirstChild() == nullptr)
        {
            mErrors.report("the input is no XML property file");
            return false;
        }
        checkChildren(*document.getFirstChild());
        return !mErrors.failed;
    }
    void checkChildren(ZKUXMLNode const& parent)
    {
        for (ZKUXMLNode const* node = parent.getFirstChild(); node != nullptr; node = node->getNextSibling())
        {
            checkNode(*node);
        }
    }
    void checkNode(ZKUXMLNode const& node)
    {
        ZKPropertyKey key;
        ZKPropertyType written = kPropertyType_Unknown;
        if (node.getType() == ZKUXMLNode::BINARY_DATA)
        {
            auto const& data = static_cast<ZKUXMLBinaryData const&>(node);
            ZKBinaryPropertyHeader header;
            if (!header.load(data.getData(), data.getSize()))
            {
                return;
            }
            key = header.getName();
        }
        else if (node.getType() == ZKUXMLNode::ELEMENT)
        {
            key = ZKPropertyKey(
                node.getAttrStringToken(ZKPropertyXML::kNameString, ZKStringToken::sEmptyString));
            written = ConvertStringToPropertyTypeEnum(
                node.getAttrStringToken(ZKPropertyXML::kTypeString, ZKStringToken::sEmptyString), mErrors);
        }
        else
        {
            return;
        }
        auto const declared = mKeyTypes.find(key);
        ZKString message;
        if (declared == mKeyTypes.end())
        {
            message.printf("key '%s' has no declared type", key.getToken().getStr().c_str());
        }
        else if (written != kPropertyType_Unknown && written != declared->second)
        {
            message.printf("key '%s' is declared '%s' but written as '%s'", key.getToken().getStr().c_str(),
                           ConvertPropertyTypeEnumToString(declared->second).getStr().c_str(),
                           ConvertPropertyTypeEnumToString(written).getStr().c_str());
        }
        else if (written == kPropertyType_Unknown && !isOneOf(declared->second, kRawTypes))
        {
            message.printf("raw value of key '%s' is of type '%s', which is not converted",
                           key.getToken().getStr().c_str(),
                           ConvertPropertyTypeEnumToString(declared->second).getStr().c_str());
        }
        if (!message.empty())
        {
            mErrors.report(message.c_str());
        }
        else if (declared->second == kPropertyType_propertymap)
        {
            checkChildren(node);
        }
    }

    SALWii mSal;
    ZKUXMLPoolAllocator<64, 1, 1, 8, 64, 64> mXMLAllocator;
    ZKUXMLAllocatorSingletonSetter mXMLSetter{&mXMLAllocator};
    ZKPropertyValue::ScopedPropertyValuePoolManager mPools{true};
    ZKPooledPropertyMapAllocator<64> mMapAllocator;
    PrintingErrorHandler mErrors;
    ZKPropertyKeyToTypeMap mKeyTypes;
    NullResourceManager mResources;
    NoFiles mFiles;
    ZKPropertyMapFactory mMapFactory;
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> mSerializableTypes{
        ZKSerializableType::Invalid};
    ZKPropertyTypeToDeserializationObjectMapper mDeserializers{mSerializableTypes};
    ZKPropertyDeserializer mPropertyDeserializer{mKeyTypes, mDeserializers, mErrors};
    ZKUBinaryPropertyLoaderManager mBinaryLoaders;
    ZKUXMLPropertyLoaderManager mLoaders;
    ZKPropertyMapSaverXML mXMLSaver;
    ZKUPropertyMapLoaderMaster mMaster;
    ZKNullByteSwizzler mSwizzler;
    ZKPropertyKeyToSerializationObjectMapper mSerializers{mKeyTypes, mErrors};
    ZKPropertyMapSaverBinary mBinarySaver{mSerializers, mErrors, mSwizzler};
};

bool endsWith(std::string const& text, char const* suffix)
{
    std::size_t const n = std::strlen(suffix);
    return text.size() >= n && std::equal(text.end() - static_cast<long>(n), text.end(), suffix,
                                          [](char a, char b) { return std::tolower(a) == b; });
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: pmptool INPUT OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "pmptool: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> const input{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    std::string const output = argv[2];
    std::vector<unsigned char> converted;
    {
        Converter converter;
        if (!converter.convert(input, endsWith(output, ".pmp") || endsWith(output, ".dsc"), converted))
        {
            std::fprintf(stderr, "pmptool: %s not converted\n", argv[1]);
            return 1;
        }
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(converted.data()),
              static_cast<std::streamsize>(converted.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "pmptool: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
