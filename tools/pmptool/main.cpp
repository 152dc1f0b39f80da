// Converts a property-map file into the other form:
//   pmptool [--keys KEYS] INPUT OUTPUT
// INPUT is read in whichever form it holds (binary when it begins with "ZKBINARY", XML otherwise).
// OUTPUT is written in the binary form when its name ends in ".pmp" or ".dsc", as XML otherwise.
// Keys take the types the game declares for them, and KEYS, an XML file in the form of
// "Properties/PropertyKeys.xml", declares the keys only data files use. XML is read and written by
// the engine's registrars; the binary form goes through the live-value conversion the resource
// system uses, so keys, identifiers, resource names, enumerated values and message types (by
// name), vectors and pairs are converted as well as plain values. A key of a type the binary form cannot
// hold, a key without a declared type, an element whose type is not its key's, and anything the loaders and
// savers report make the conversion fail.
#include "ai/JVRBodyPartTranslationTableLoaderXML.h"
#include "ai/JVRBodyPartTranslationTableSaverXML.h"
#include "ai/JVRRegisterPropertyTypes.h"
#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/registry/QXEnumeratedPropertyTypes.h"
#include "game/app/registry/QXRegisterPropertyTypes.h"
#include "game/app/registry/ZKBodyPartTranslationTableFromPrimitiveFactory.h"
#include "game/app/registry/ZKBodyPartTranslationTableToPrimitiveFactory.h"
#include "logic/IZKPropertyMapPredicateFactory.h"
#include "property/binary/IZKUPropertyMapLoadSerializer.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyKeyToSerializationObjectMapper.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyMapSaverBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/cache/IZKArchetypeExpanderFactory.h"
#include "property/convert/ZKComplexPropertyMapFromPrimitivePropertyMapFactory.h"
#include "property/convert/ZKIdentifierFromPrimitiveFactory.h"
#include "property/convert/ZKIdentifierToPrimitiveFactory.h"
#include "property/convert/ZKMessageTypeIDFromPrimitiveFactory.h"
#include "property/convert/ZKMessageTypeIDToPrimitiveFactory.h"
#include "property/convert/ZKPrimitivePropertyMapFromComplexPropertyMapFactory.h"
#include "property/convert/ZKPropertyKeyFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyKeyRegistry.h"
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyMapFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyMapToPrimitiveFactory.h"
#include "property/convert/ZKPropertyPairFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyPairToPrimitiveFactory.h"
#include "property/convert/ZKPropertyValueCopier.h"
#include "property/convert/ZKPropertyVectorFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyVectorToPrimitiveFactory.h"
#include "property/convert/ZKResourceNameFromPrimitiveFactory.h"
#include "property/convert/ZKResourceNameToPrimitiveFactory.h"
#include "property/keys/ZKRegisterPropertyTypes.h"
#include "property/keys/ZKURegisterPropertyTypes.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarBinary.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarXML.h"
#include "property/xml/ZKBasicTypesSaverRegistrarXML.h"
#include "property/xml/ZKBinaryPropertyHeader.h"
#include "property/xml/ZKPropertyLoaderXMLResource.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyVector.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertySaverXMLResource.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "render/model/ZKRRegisterPropertyTypes.h"
#include "resource/ZKNullByteSwizzler.h"
#include "support/CountingResourceSystem.h"
#include "support/NullResourceManager.h"
#include "support/OfflinePropertyServices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The types raw values inside XML may have.
constexpr ZKPropertyType kRawTypes[] = {kPropertyType_int, kPropertyType_unicodestring,
                                        kPropertyType_unicodestringtoken};

bool isRaw(ZKPropertyType type)
{
    return std::find(std::begin(kRawTypes), std::end(kRawTypes), type) != std::end(kRawTypes);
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

class KeysFile : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        return map;
    }

    ZKURefCountedPtr<IZKPropertyMap> map;
};

// Reports every value, in maps, vectors and pairs, whose type the binary form cannot hold.
class ConvertedTypesCheck : public IZKPropertyVisitor
{
public:
    using ToTypes = ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::TypeMapper;

    ConvertedTypesCheck(ZKPropertyKeyToTypeMap const& keyTypes, ToTypes const& converters,
                        IZKErrorHandler& errors)
        : mKeyTypes(keyTypes), mConverters(converters), mErrors(errors)
    {
    }
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const& value) override
    {
        auto const declared = mKeyTypes.find(key);
        check(key.getToken().getStr().c_str(),
              declared != mKeyTypes.end() ? declared->second : kPropertyType_Unknown, value);
    }

private:
    void check(char const* name, ZKPropertyType type, ZKPropertyValue const& value)
    {
        if (mConverters.getValue(type) == nullptr)
        {
            ZKString message;
            message.printf("'%s' is of type '%s', which is not converted", name,
                           ConvertPropertyTypeEnumToString(type).getStr().c_str());
            mErrors.report(message.c_str());
        }
        else if (auto const* map = value.tryGet<ZKURefCountedPtr<IZKPropertyMap>>(); map != nullptr && *map)
        {
            (*map)->acceptPropertyVisitor(*this);
        }
        else if (auto const* vector = value.tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
                 vector != nullptr && *vector)
        {
            for (PropertyTypeValuePair const& element : **vector)
            {
                check(name, element.type, element.value != nullptr ? *element.value : value);
            }
        }
        else if (auto const* pair = value.tryGet<ZKURefCountedPtr<IZKPropertyPair>>();
                 pair != nullptr && *pair)
        {
            for (PropertyTypeValuePair const* half :
                 {&(*pair)->getKeyTypeValuePair(), &(*pair)->getValueTypeValuePair()})
            {
                check(name, half->type, half->value != nullptr ? *half->value : value);
            }
        }
    }

    ZKPropertyKeyToTypeMap const& mKeyTypes;
    ToTypes const& mConverters;
    IZKErrorHandler& mErrors;
};

class Converter
{
public:
    using FromTypes = ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::TypeMapper;
    using ToTypes = ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::TypeMapper;

    Converter()
    {
        SAL::setInstance(&mSal);
        // The game's order: the first registration of a key wins.
        QXRegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        ZKURegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        ZKRRegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        ZKRegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        JVRRegisterPropertyTypes::registerPropertyTypes(mKeyTypes);
        ZKSerializableTypeRegistrar().registerSerializableTypes(mSerializableTypes);
        ZKPropertyValueDeserializerRegistrar(mPropertyDeserializer).registerDeserializers(mDeserializers);
        ZKBasicTypesLoaderRegistrarBinary{mBinaryLoaders};
        ZKBasicTypesLoaderRegistrarXML{mLoaders,
                                       mResources,
                                       mMapFactory,
                                       mMessages,
                                       mBus,
                                       mPredicates,
                                       new PassThroughArchetypeExpanderFactory,
                                       mRandom,
                                       mGuids,
                                       nullptr};
        ZKBasicTypesSaverRegistrarXML{mXMLSaver, *ZKUMessageTypeManager::getMessageTypeManager()};
        // Message types are named by the game's registrations, in the game's order; a name none of
        // them has is reported.
        ZKUMessageTypeManager::setErrorHandler(&mErrors);
        mMessageRegistry.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(), mMessages);
        // Resource names are the game's type; their loader and saver are the engine's.
        mLoaders.registerLoader(kPropertyType_Resource, new ZKPropertyLoaderXMLResource);
        mXMLSaver.addPropertySaver(kPropertyType_Resource, new ZKPropertySaverXMLResource);
        QXEnumeratedPropertyTypes::registerXML(mLoaders, mXMLSaver);
        mLoaders.registerLoader(kPropertyType_JVRBodyPartTranslationTableSmPtr,
                                new JVRBodyPartTranslationTableLoaderXML(
                                    *dynamic_cast<ZKPropertyLoaderXMLPropertyVector*>(
                                        mLoaders.findLoader(kPropertyType_propertyvector)),
                                    mErrors));
        mXMLSaver.addPropertySaver(kPropertyType_JVRBodyPartTranslationTableSmPtr,
                                   new JVRBodyPartTranslationTableSaverXML(mXMLSaver));
        registerConverters();
    }
    ~Converter()
    {
        ZKUMessageTypeManager::shutdown();
        ZKUMessageTypeManager::setErrorHandler(nullptr);
        SAL::setInstance(nullptr);
    }
    Converter(Converter const&) = delete;
    Converter& operator=(Converter const&) = delete;

    // Declares the keys the XML property-keys file lists; false when anything was reported.
    bool declareKeys(std::vector<unsigned char> text)
    {
        BytesFile in(std::move(text));
        KeysFile file;
        file.map = ZKUPropertyMapLoadSerializerXML(mLoaders).loadMap(in, ZKUResourceName(u"keys"),
                                                                     kAllocBucketGeneral);
        if (!file.map)
        {
            mErrors.report("the keys file holds no property map");
            return false;
        }
        CountingResourceSystem resourceSystem;
        ZKPropertyKeyRegistry(resourceSystem, mKeyTypes, file, mErrors).registerPropertyTypes();
        return !mErrors.failed;
    }

    // The input's bytes in the output's form; false when anything was reported.
    bool convert(std::vector<unsigned char> input, bool toBinary, std::vector<unsigned char>& output)
    {
        BytesFile in(std::move(input));
        IZKUPropertyMapLoadSerializer const* const loader = mMaster.getLoader(in);
        if (loader == nullptr || (loader != mpBinaryLoader && !checkXMLTypes(in.bytes)))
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
        ConvertedTypesCheck check(mKeyTypes, *mpToTypes, mErrors);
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
    // The live values the binary form holds, both ways, as the resource system converts them.
    void registerConverters()
    {
        for (ZKPropertyType const type :
             {kPropertyType_bool, kPropertyType_int, kPropertyType_UnsignedInt, kPropertyType_float,
              kPropertyType_IntList, kPropertyType_FloatList, kPropertyType_string, kPropertyType_stringtoken,
              kPropertyType_unicodestring, kPropertyType_unicodestringtoken, kPropertyType_vector3,
              kPropertyType_vector2, kPropertyType_ZKUTransform})
        {
            mpFromTypes->registerMapping(type, new ZKPropertyValueCopier);
            mpToTypes->registerMapping(type, new ZKPropertyValueCopier);
        }
        mpFromTypes->registerMapping(kPropertyType_PropertyKey, new ZKPropertyKeyFromPrimitiveFactory);
        mpToTypes->registerMapping(kPropertyType_PropertyKey, new ZKPropertyValueCopier);
        // Enumerated values are written by name. The binary writer names a property type itself, so
        // that live value is written as it is.
        QXEnumeratedPropertyTypes::registerFromPrimitive(*mpFromTypes, mErrors);
        QXEnumeratedPropertyTypes::registerToPrimitive(*mpToTypes);
        mpToTypes->registerMapping(kPropertyType_ePropertyType, new ZKPropertyValueCopier);
        mpFromTypes->registerMapping(kPropertyType_MessageTypeID, new ZKMessageTypeIDFromPrimitiveFactory);
        mpToTypes->registerMapping(kPropertyType_MessageTypeID,
                                   new ZKMessageTypeIDToPrimitiveFactory(mErrors));
        mpFromTypes->registerMapping(kPropertyType_Identifier, new ZKIdentifierFromPrimitiveFactory);
        mpToTypes->registerMapping(kPropertyType_Identifier, new ZKIdentifierToPrimitiveFactory);
        mpFromTypes->registerMapping(kPropertyType_Resource, new ZKResourceNameFromPrimitiveFactory);
        mpToTypes->registerMapping(kPropertyType_Resource, new ZKResourceNameToPrimitiveFactory);
        mpFromTypes->registerMapping(kPropertyType_propertymap,
                                     new ZKPropertyMapFromPrimitiveFactory(*mpFromKeys, mResources, mErrors));
        mpToTypes->registerMapping(kPropertyType_propertymap, new ZKPropertyMapToPrimitiveFactory(*mpToKeys));
        mpFromTypes->registerMapping(kPropertyType_propertyvector,
                                     new ZKPropertyVectorFromPrimitiveFactory(*mpFromTypes));
        auto* const vectors = new ZKPropertyVectorToPrimitiveFactory(*mpToTypes);
        mpToTypes->registerMapping(kPropertyType_propertyvector, vectors);
        // An animal's body-part table is stored as its rows.
        mpFromTypes->registerMapping(
            kPropertyType_JVRBodyPartTranslationTableSmPtr,
            new ZKBodyPartTranslationTableFromPrimitiveFactory(new ZKPropertyVectorFromPrimitiveFactory(*mpFromTypes),
                                                               mErrors));
        mpToTypes->registerMapping(kPropertyType_JVRBodyPartTranslationTableSmPtr,
                                   new ZKBodyPartTranslationTableToPrimitiveFactory(*vectors));
        mpFromTypes->registerMapping(kPropertyType_propertypair,
                                     new ZKPropertyPairFromPrimitiveFactory(*mpFromTypes));
        mpToTypes->registerMapping(kPropertyType_propertypair,
                                   new ZKPropertyPairToPrimitiveFactory(*mpToTypes));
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
        else if (written == kPropertyType_Unknown && !isRaw(declared->second))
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
    ZKUXMLPoolAllocator<256, 8, 2, 8, 256, 512> mXMLAllocator;
    ZKUXMLAllocatorSingletonSetter mXMLSetter{&mXMLAllocator};
    ZKPropertyValue::ScopedPropertyValuePoolManager mPools{true};
    ZKPooledPropertyMapAllocator<64> mMapAllocator;
    PrintingErrorHandler mErrors;
    ZKPropertyKeyToTypeMap mKeyTypes;
    // Archetypes are not followed when baking: the archetype maps are built, the names kept.
    NullResourceManager mResources;
    NullFileSystem mFiles;
    ZKPropertyMapFactory mMapFactory;
    ZKUMessageManager mBus;
    ZKUMessageFactory mMessages;
    QXMessageRegistrationManager mMessageRegistry;
    NullPredicateFactory mPredicates;
    ZKURandom mRandom;
    ZKUGUIDGenerator mGuids{0};
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> mSerializableTypes{
        ZKSerializableType::Invalid};
    ZKPropertyTypeToDeserializationObjectMapper mDeserializers{mSerializableTypes};
    ZKPropertyDeserializer mPropertyDeserializer{mKeyTypes, mDeserializers, mErrors};
    ZKUBinaryPropertyLoaderManager mBinaryLoaders{mKeyTypes, mErrors};
    ZKUXMLPropertyLoaderManager mLoaders{mKeyTypes, mErrors, &mBinaryLoaders};
    ZKPropertyMapSaverXML mXMLSaver{mKeyTypes, mResources, mFiles, mErrors};
    // The key mappers own the type mappers, which own the factories; the map-level adapters own
    // the key mappers.
    FromTypes* const mpFromTypes = new FromTypes;
    ToTypes* const mpToTypes = new ToTypes;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper* const mpFromKeys =
        new ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper(mKeyTypes, mpFromTypes);
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper* const mpToKeys =
        new ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper(mKeyTypes, mpToTypes);
    ZKComplexPropertyMapFromPrimitivePropertyMapFactory* const mpBinaryLoader =
        new ZKComplexPropertyMapFromPrimitivePropertyMapFactory(
            new ZKPropertyMapLoaderBinary(mKeyTypes, mDeserializers, mErrors), mpFromKeys, mResources,
            mErrors);
    ZKUPropertyMapLoaderMaster mMaster{mLoaders, mpBinaryLoader};
    ZKNullByteSwizzler mSwizzler;
    ZKPropertyKeyToSerializationObjectMapper mSerializers{mKeyTypes, mErrors};
    ZKPropertyMapSaverBinary mPrimitiveSaver{mSerializers, mErrors, mSwizzler};
    ZKPrimitivePropertyMapFromComplexPropertyMapFactory mBinarySaver{mPrimitiveSaver, mpToKeys};
};

bool endsWith(std::string const& text, char const* suffix)
{
    std::size_t const n = std::strlen(suffix);
    return text.size() >= n && std::equal(text.end() - static_cast<long>(n), text.end(), suffix,
                                          [](char a, char b) { return std::tolower(a) == b; });
}

bool readFile(char const* name, std::vector<unsigned char>& bytes)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "pmptool: cannot read %s\n", name);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    bool const withKeys = argc == 5 && std::strcmp(argv[1], "--keys") == 0;
    if (argc != 3 && !withKeys)
    {
        std::fprintf(stderr, "usage: pmptool [--keys KEYS] INPUT OUTPUT\n");
        return 2;
    }
    char const* const inputName = argv[argc - 2];
    std::string const output = argv[argc - 1];
    std::vector<unsigned char> keys;
    std::vector<unsigned char> input;
    if ((withKeys && !readFile(argv[2], keys)) || !readFile(inputName, input))
    {
        return 1;
    }
    std::vector<unsigned char> converted;
    {
        auto const converter = std::make_unique<Converter>();
        if (withKeys && !converter->declareKeys(std::move(keys)))
        {
            std::fprintf(stderr, "pmptool: the keys of %s not declared\n", argv[2]);
            return 1;
        }
        if (!converter->convert(std::move(input), endsWith(output, ".pmp") || endsWith(output, ".dsc"),
                                converted))
        {
            std::fprintf(stderr, "pmptool: %s not converted\n", inputName);
            return 1;
        }
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(converted.data()),
              static_cast<std::streamsize>(converted.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "pmptool: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
