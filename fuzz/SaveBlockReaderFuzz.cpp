// Reads the bytes as a save file: the file-version block, then compound blocks whose children
// read every kind of value, nested blocks and embedded counts.
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKStreamReader.h"
#include "resource/ZKACompoundGameDataLoader.h"
#include "resource/ZKAFileVersionBlock.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAStreamReader.h"

#include <cstdint>
#include <vector>

namespace
{
// Reads values of every encoding until its block is used up.
class ValueLoader : public IZKGameDataLoader
{
public:
    // Each pass spends one byte to choose a kind of value and then reads that value, so input
    // bytes steer which reads happen and in what order. Nested blocks go back through the same
    // registry, which can lead to this loader again, and the entry point starts it all after
    // trying the version block.
    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override
    {
        ZKString text;
        ZKUnicodeString wide;
        while (reader.getRemainingDataSize() > 0 && !reader.isCorrupt())
        {
            // A byte of 9 leaves 3 and reads nested blocks; remainders outside 0 to 4 read an int.
            switch (reader.readChar() % 6)
            {
            case 0:
                reader.readString(text);
                break;
            case 1:
                reader.readUnicodeString(wide);
                break;
            case 2:
                // The comma operator fixes the order: float, short, then bool.
                reader.readFloat(), reader.readShort(), reader.readBool();
                break;
            case 3:
                reader.readAllBlocks(registry, fileVersion);
                break;
            case 4:
                reader.readRemainingData(text);
                break;
            default:
                reader.readInt();
                break;
            }
        }
        (void)blockVersion;
    }
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockEconomy; }
    unsigned int getVersion() const override { return 1; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    ZKAInMemoryByteStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ZKAStreamReader reader(stream);
    ZKAFileVersionBlock version(0);
    // False because the version block lives on the stack and is still needed after reading.
    ZKAGameDataLoaderRegistry versions(false);
    versions.addLoader(&version);
    // A 9-byte input skips this, and the version keeps its constructed state.
    if (reader.getRemainingDataSize() >= 10)
    {
        reader.readBlock(reader.readBlockHeader(), versions, 0);
    }
    ZKAGameDataLoaderRegistry registry(true);
    registry.addLoader(new ZKACompoundGameDataLoader());
    registry.addLoader(new ValueLoader());
    // Continues from where the version block ended, as the reader is shared.
    reader.readAllBlocks(registry, version.getFileVersion());
    return 0;
}
