#include "property/binary/ZKPropertyMapSerializer.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertySerializer.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVisitor.h"

#include <utility>
#include <vector>

namespace ZKPropertyMapSerializerNamespace
{
using Entries =
    std::vector<std::pair<ZKPropertyKey, ZKPropertyValue const*>,
                ZKAllocator<std::pair<ZKPropertyKey, ZKPropertyValue const*>, kAllocBucketGeneral>>;

// Takes the map's entries in the order the map offers them. Keys are copied: a map may hand its
// visitor a key that lives only for the call.
class PropertyCollector : public IZKPropertyVisitor
{
public:
    explicit PropertyCollector(Entries& entries) : mEntries(entries) {}
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const& value) override
    {
        mEntries.emplace_back(key, &value);
    }

private:
    Entries& mEntries;
};
} // namespace ZKPropertyMapSerializerNamespace

bool ZKPropertyMapSerializer::serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const
{
    auto const* const map = value.tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
    if (map == nullptr)
    {
        return false;
    }
    if (!*map)
    {
        writer.writeValue(0u);
        return true;
    }
    // A map inside another value keeps what of it can be written: each entry left out is reported,
    // and dropping the whole map would lose every other entry with it (and with a list of maps,
    // every other map of the list).
    serialize(**map, writer);
    return true;
}

bool ZKPropertyMapSerializer::serialize(IZKPropertyMap const& map, IZKPrimitiveTypeWriter& writer) const
{
    ZKPropertyMapSerializerNamespace::Entries entries;
    ZKPropertyMapSerializerNamespace::PropertyCollector collector(entries);
    map.acceptPropertyVisitor(collector);

    // The count is patched in once it is known which entries were written.
    unsigned int const countPosition = writer.getPosition();
    writer.writeValue(0u);
    unsigned int written = 0;
    bool allWritten = true;
    for (auto const& [key, value] : entries)
    {
        unsigned int const entryPosition = writer.getPosition();
        if (mPropertySerializer.serialize(key, *value, writer))
        {
            ++written;
        }
        else
        {
            allWritten = false;
            writer.setPosition(entryPosition);
        }
    }
    unsigned int const endPosition = writer.getPosition();
    writer.setPosition(countPosition);
    writer.writeValue(written);
    writer.setPosition(endPosition);
    return allWritten;
}
