/*
 * Reads one entry of a binary map into a collection: the key's text selects a deserializer, which
 * then reads the value from the same reader. The index of known keys is asked first, the type map
 * and the deserializer mapper only for a text not indexed yet. A failure is reported here and
 * answered with false, and nothing is inserted then.
 */
#include "property/binary/ZKPropertyDeserializer.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKStaticString.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/value/IZKPropertyCollection.h"

namespace
{
void reportEntry(IZKErrorHandler& errors, char const* format, char const* key)
{
    ZKString message;
    message.printf(format, key);
    errors.report(message.c_str());
}
} // namespace

ZKBinaryKeyIndex::Entry const* ZKPropertyDeserializer::findKey(std::string_view text) const
{
    if (ZKBinaryKeyIndex::Entry const* const known = mKnownKeys.find(text))
    {
        return known;
    }
    // Room for 511 characters and the terminator; deserialize refuses longer texts before it calls
    // this.
    ZKStaticString<kMaxKeyLength + 1> name;
    name.set(text.data(), text.length());
    ZKPropertyKey const key{ZKStringToken(name)};
    auto const declared = mKeyTypes.find(key);
    if (declared == mKeyTypes.end())
    {
        reportEntry(mErrors, "Unknown property key '%s' in binary property map.", name.c_str());
        return nullptr;
    }
    IZKPropertyValueDeserializer const* const deserializer = mDeserializers.getValue(declared->second);
    if (deserializer == nullptr)
    {
        reportEntry(mErrors, "Property '%s' has a type with no binary form.", name.c_str());
        return nullptr;
    }
    return &mKnownKeys.add({key, declared->second, deserializer});
}

bool ZKPropertyDeserializer::deserialize(IZKPrimitiveTypeReader& reader,
                                         IZKPropertyCollection& collection) const
{
    std::string_view const text = reader.readText();
    if (text.length() > kMaxKeyLength)
    {
        mErrors.report("Property key longer than 511 characters in binary property map.");
        return false;
    }
    // The text is looked up before the value is read, since the file reader may overwrite the
    // window or scratch string that it lies in.
    ZKBinaryKeyIndex::Entry const* const known = findKey(text);
    if (known == nullptr)
    {
        return false;
    }
    // A copy: nested maps may add keys, which moves the index's entries.
    ZKBinaryKeyIndex::Entry const entry = *known;
    ZKPropertyValue* value = entry.deserializer->deserialize(reader);
    if (value == nullptr)
    {
        reportEntry(mErrors, "Property '%s' could not be read from binary property map.",
                    entry.key.getToken().getStr().c_str());
        return false;
    }
    collection.insert(entry.key, entry.type, value);
    return true;
}
