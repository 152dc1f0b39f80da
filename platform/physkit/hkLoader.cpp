#include "physkit/hkLoader.h"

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
        int const got = stream.read(bytes.data() + at, kChunk);
        bytes.resize(at + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got < kChunk)
            return true;
    }
}
} // namespace

hkLoader::hkLoader() : m_arena(std::make_unique<Arena>()) {}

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
    hkRootLevelContainer* root = hkSceneFileReader(bytes.data(), bytes.size(), loaded).read();
    if (root)
        m_arena->adopt(loaded);
    return root;
}
