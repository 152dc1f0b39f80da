/*
 * Reads a whole stream into memory, picks the XML or scene reader from the first bytes, and hands
 * over the objects only when the reader succeeds. Each load builds into its own temporary arena,
 * which keeps a failed file apart from those loaded earlier.
 */
#include "physkit/hkLoader.h"

#include "physkit/hkAnimationFileReader.h"
#include "physkit/hkError.h"
#include "physkit/hkLoaderArena.h"
#include "physkit/hkSceneFileReader.h"
#include "physkit/hkStreamReader.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr int kChunk = 64 * 1024;
// Larger than any scene the console could hold.
constexpr std::size_t kMaxFileSize = 256u * 1024u * 1024u;

bool readAll(hkStreamReader& stream, std::vector<std::uint8_t>& bytes)
{
    for (;;)
    {
        std::size_t const at = bytes.size();
        if (at > kMaxFileSize)
            return false;
        bytes.resize(at + kChunk);
        // A read shorter than the chunk ends the file, so the stream must fill each request until
        // its end. A stream of 150000 bytes arrives as 65536, 65536 and 18928. A negative result
        // counts as zero bytes.
        int const got = stream.read(bytes.data() + at, kChunk);
        bytes.resize(at + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got < kChunk)
            return true;
    }
}

// Animation files are XML: after an optional byte-order mark and white space, a '<'.
bool hkLoaderIsAnimationFile(std::vector<std::uint8_t> const& bytes)
{
    std::size_t at = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    return at < bytes.size() && bytes[at] == '<';
}
} // namespace

hkLoader::hkLoader() : m_arena(std::make_unique<Arena>()) {}

// Defined here because the unique_ptr needs the complete Arena type to delete it.
hkLoader::~hkLoader() = default;

hkRootLevelContainer* hkLoader::load(hkStreamReader* stream)
{
    if (!stream)
    {
        hkError::report(hkSceneFileReader::kReportId, "scene file: no stream to load from");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    if (!readAll(*stream, bytes))
    {
        hkError::report(hkSceneFileReader::kReportId, "scene file: larger than 256 MiB");
        return nullptr;
    }
    Arena loaded;
    hkRootLevelContainer* root = nullptr;
    // Anything but XML goes to the scene reader, which names what is wrong with it.
    if (hkLoaderIsAnimationFile(bytes))
        root =
            hkAnimationFileReader(reinterpret_cast<char const*>(bytes.data()), bytes.size(), loaded).read();
    else
        root = hkSceneFileReader(bytes.data(), bytes.size(), loaded).read();
    // Adopting empties the temporary arena, so its destructor frees nothing; without a root, it
    // frees whatever the reader had made.
    if (root)
        m_arena->adopt(loaded);
    return root;
}
