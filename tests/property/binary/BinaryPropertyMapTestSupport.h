#pragma once
// The binary form's registries built as the resource system builds them, over a key-to-type map of
// the test's own, and files in memory.
#include "core/file/ZKAInMemoryByteStream.h"
#include "property/PropertyMapTestSupport.h"
#include "property/value/IZKPropertyMap.h"
#include "support/BinaryMapCodec.h"
#include "support/RecordingErrorHandler.h"

#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// A file over a block of memory; what was written is the block up to the position.
class ByteFile
{
public:
    explicit ByteFile(Bytes content = Bytes(1 << 16)) : mBlock(std::move(content)), mStream(nullptr, 0)
    {
        mStream = ZKAInMemoryByteStream(mBlock.data(), static_cast<unsigned int>(mBlock.size()));
    }
    ZKAInMemoryByteStream& stream() { return mStream; }
    Bytes written() const { return Bytes(mBlock.begin(), mBlock.begin() + mStream.tell()); }

private:
    Bytes mBlock;
    ZKAInMemoryByteStream mStream;
};

// Bytes of a string: the count, then the text.
inline Bytes str(std::string const& text)
{
    auto const n = static_cast<unsigned int>(text.size());
    Bytes bytes(4 + text.size());
    bytes[0] = static_cast<unsigned char>(n >> 24);
    bytes[1] = static_cast<unsigned char>(n >> 16);
    bytes[2] = static_cast<unsigned char>(n >> 8);
    bytes[3] = static_cast<unsigned char>(n);
    std::copy(text.begin(), text.end(), bytes.begin() + 4);
    return bytes;
}

inline Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (Bytes const& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline Bytes const kMagic{'Z', 'K', 'B', 'I', 'N', 'A', 'R', 'Y'};

class BinaryPropertyMapTest : public PropertyMapTest
{
protected:
    ZKPropertyKey declare(char const* text, ZKPropertyType type)
    {
        ZKPropertyKey const key{ZKStringToken(text)};
        mCodec.keyTypes.emplace(key, type);
        return key;
    }

    // The whole file, and whether the saver said every entry was written.
    Bytes save(ZKURefCountedPtr<IZKPropertyMap> const& map, bool* complete = nullptr)
    {
        ByteFile file;
        bool const result = mCodec.saver.saveMap(map, file.stream());
        if (complete != nullptr)
        {
            *complete = result;
        }
        return file.written();
    }

    ZKURefCountedPtr<IZKPropertyMap> load(Bytes const& bytes)
    {
        ByteFile file(bytes);
        return ZKURefCountedPtr<IZKPropertyMap>(
            mCodec.loader.loadMap(file.stream(), ZKUResourceName(u"test"), kAllocBucketGeneral));
    }

    RecordingErrorHandler mErrors;
    BinaryMapCodec mCodec{mErrors};
};
