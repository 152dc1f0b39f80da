/*
 * Serves resources from maps in memory, builds string table bytes and captures report lines. A
 * load notes the name as asked, normalises it, and then looks in the map that belongs to the
 * resource type. Tests must therefore fill the maps under normalised names before the code under
 * test loads them. The report capture swaps the report handler for its lifetime and puts the
 * former one back at the end.
 */
#pragma once
// Files of the user interface served from memory through a resource manager that confines names
// like the program's, and string tables built in tests.
#include "console/OS.h"
#include "core/file/ZKRawResource.h"
#include "core/file/ZKUBigEndian.h"
#include "core/file/ZKUFileFromMem.h"
#include "render/material/IZKRTexture.h"
#include "resource/ZKAResourceManager.h"
#include "support/NullResourceManager.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

class MemoryRawResourceManager : public NullResourceManager
{
public:
    // Returns null when the name is refused, when nothing is stored under it, when the type is not
    // one of the three served, or when the raw resource fails to load.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        ZKUnicodeString normalized(name.getStr());
        // Noted before normalising, so refused names and the caller's own spelling show up in the
        // list too.
        asked.emplace_back(normalized.c_str());
        if (!ZKAResourceManager::normalizeName(normalized))
        {
            return nullptr;
        }
        if (type == kResourceTypePMap)
        {
            auto const found = maps.find(normalized.c_str());
            // Hands out the stored map itself, not a copy, so repeated loads share one object.
            return found == maps.end() ? nullptr : ZKURefCountedConstPtr<IZKUResource>(found->second.get());
        }
        if (type == kResourceTypeTexture)
        {
            auto const found = textures.find(normalized.c_str());
            return found == textures.end() ? nullptr : ZKURefCountedConstPtr<IZKUResource>(found->second.get());
        }
        auto const found = files.find(normalized.c_str());
        if (type != kResourceTypeRaw || found == files.end())
        {
            return nullptr;
        }
        auto const size = static_cast<unsigned int>(found->second.size());
        ZKUFileFromMem file(size, static_cast<eAllocBucket>(40), 32);
        file.write(found->second.data(), size);
        // Writing leaves the position at the end of the data, so it goes back to the start before
        // the resource reads from it.
        file.seek(0, IZKUSynchronousFile::kSeekStart);
        ZKURefCountedPtr<ZKRawResource> const resource(new ZKRawResource(name));
        return resource->load(file, static_cast<eAllocBucket>(40)) ? resource : nullptr;
    }

    // Keys are normalised names (lower case).
    std::map<std::u16string, std::vector<unsigned char>> files;
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> maps;
    std::map<std::u16string, ZKURefCountedPtr<IZKRTexture>> textures;
    // Mutable because load is const yet has to note each name.
    mutable std::vector<std::u16string> asked;
};

// Stands for "not given". It is the largest int, so a test can still declare a wrong count such as
// 0 or -1.
constexpr int kUIStringTableCountOfEntries = 0x7FFFFFFF;

// A string table's bytes: the entries as given (id, index), then the text area's units; the count
// written is the entries' unless given.
inline std::vector<unsigned char> uiStringTableBytes(std::vector<std::pair<std::string, unsigned>> const& entries,
                                                     std::u16string const& textArea,
                                                     int declaredCount = kUIStringTableCountOfEntries)
{
    // A 4-byte header, 24 bytes per entry and 2 per text unit: two entries and five units give 4 +
    // 48 + 10 = 62 bytes. The zero fill also pads ids shorter than 20 bytes.
    std::vector<unsigned char> bytes(4 + entries.size() * 24 + textArea.size() * 2, 0);
    // The byte order mark, written as FE FF.
    ZKUBigEndian::write16(bytes.data(), 0xFEFF);
    ZKUBigEndian::write16(bytes.data() + 2,
                          static_cast<unsigned>(declaredCount == kUIStringTableCountOfEntries ? static_cast<int>(entries.size())
                                                                                           : declaredCount));
    unsigned char* p = bytes.data() + 4;
    for (auto const& [id, index] : entries)
    {
        // An id longer than 20 bytes is cut, and one of exactly 20 has no zero after it; the index
        // follows at offset 20 either way.
        std::memcpy(p, id.data(), std::min<std::size_t>(id.size(), 20));
        ZKUBigEndian::write32(p + 20, index);
        p += 24;
    }
    for (char16_t unit : textArea)
    {
        ZKUBigEndian::write16(p, unit);
        p += 2;
    }
    return bytes;
}

// Collects the system report while alive.
class UIReportCapture
{
public:
    // The lambda captures nothing, so it can be passed as a plain handler; that is why the lines
    // are static. Clearing them first keeps an earlier capture's lines out of this one.
    UIReportCapture() { sLines().clear(); mPrevious = OSStandInSetReportHandler([](char const* text) { sLines().emplace_back(text); }); }
    // Nested captures must end in reverse order for the right handler to come back. They share one
    // list, so starting an inner capture empties the outer one's lines.
    ~UIReportCapture() { OSStandInSetReportHandler(mPrevious); }
    std::vector<std::string> const& lines() const { return sLines(); }
    // Matches a part of a single line; text spread over two reports is not found.
    bool contains(char const* text) const
    {
        for (std::string const& line : sLines())
        {
            if (line.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

private:
    static std::vector<std::string>& sLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    OSStandInReportHandler mPrevious;
};
