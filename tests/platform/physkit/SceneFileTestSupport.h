/*
 * Reads a file whole into bytes and passes them to the kit's loader through a stream that only
 * moves forward. The caller brings the hkLoader and must keep it alive while using the returned
 * root, because the loaded objects belong to the loader. KitReports can stand beside this to
 * collect what the kit reports in the meantime.
 */
#pragma once
// Loads scene files for the kit tests: bytes through a memory stream, every kit report kept.
#include "physkit/hkError.h"
#include "physkit/hkLoader.h"
#include "physkit/hkStreamReader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class MemoryStreamReader : public hkStreamReader
{
public:
    explicit MemoryStreamReader(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    bool isOk() const override { return m_ok; }
    int read(void* buffer, int n) override
    {
        std::size_t const got = std::min<std::size_t>(static_cast<std::size_t>(n), m_bytes.size() - m_at);
        if (got > 0)
            std::memcpy(buffer, m_bytes.data() + m_at, got);
        m_at += got;
        // Tells of the latest read alone: with 10 bytes left, a request for 16 copies 10 and
        // clears it, while a request for exactly 10 leaves it true.
        m_ok = got == static_cast<std::size_t>(n);
        return static_cast<int>(got);
    }
    int skip(int) override { return 0; }
    bool markSupported() const override { return false; }
    hkResult setMark(int) override { return HK_FAILURE; }
    hkResult rewindToMark() override { return HK_FAILURE; }
    bool seekTellSupported() const override { return false; }
    hkResult seek(int, SeekWhence) override { return HK_FAILURE; }
    int tell() const override { return -1; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// Keeps the kit's reports while it lives.
class KitReports
{
public:
    // The handler holds this object's address, so the destructor must unhook it before the
    // messages go.
    KitReports() { hkError::setHandler(&KitReports::keep, this); }
    ~KitReports() { hkError::setHandler(nullptr, nullptr); }
    std::vector<std::string> messages;

private:
    static void keep(void* self, int, char const* message)
    {
        static_cast<KitReports*>(self)->messages.emplace_back(message);
    }
};

inline hkRootLevelContainer* loadBytes(hkLoader& loader, std::vector<std::uint8_t> bytes)
{
    auto* stream = new MemoryStreamReader(std::move(bytes));
    hkRootLevelContainer* root = loader.load(stream);
    // Gives up the reference that came with new; the stream is not deleted directly.
    stream->removeReference();
    return root;
}

inline std::vector<std::uint8_t> readFileBytes(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
