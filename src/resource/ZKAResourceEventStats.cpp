/*
 * Keeps running figures on loads, unloads and cache queries, and gathers the paths that came from
 * loose files. A load raises both the lifetime totals and the resident figures, while an unload
 * lowers just the resident ones, so the peaks need checking on loads alone. Missing paths are
 * merged as they are reported, which lets the final report print one block per path with its
 * types.
 */
#include "resource/ZKAResourceEventStats.h"

#include "core/file/IZKUResource.h"
#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceTypeMapper.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"

#include <algorithm>

void ZKAResourceEventStats::recordResourceLoaded(IZKUResource const& resource)
{
    unsigned int const size = resource.getResourceSize();
    mTotalBytes += size;
    mResidentBytes += size;
    // With 300 bytes resident, an unload of 100 and a load of 50 leave 250 resident and the peak
    // at 300.
    mPeakBytes = std::max(mPeakBytes, mResidentBytes);
    ++mTotalLoads;
    ++mResidentCount;
    mPeakCount = std::max(mPeakCount, mResidentCount);
    ZKUResourceType const type = resource.getResourceType();
    // A type outside the table still counts in the totals above.
    if (type >= 0 && static_cast<unsigned int>(type) < mLoadsByType.size())
    {
        ++mLoadsByType[type];
    }
    ZKUnicodeStringToken const& name = resource.getResourceName().getToken();
    if (type == kResourceTypePMap && std::ranges::find(mLoadedMaps, name) == mLoadedMaps.end())
    {
        mLoadedMaps.push_back(name);
    }
}

unsigned int ZKAResourceEventStats::getLoads(ZKUResourceType type) const
{
    return type >= 0 && static_cast<unsigned int>(type) < mLoadsByType.size() ? mLoadsByType[type] : 0;
}

void ZKAResourceEventStats::recordResourceUnloaded(IZKUResource const& resource)
{
    // The size is asked for again, so the resident bytes balance if the resource reports the same
    // size as when it was loaded.
    mResidentBytes -= resource.getResourceSize();
    --mResidentCount;
}

void ZKAResourceEventStats::recordCacheQuery(bool found)
{
    ++mCacheQueries;
    // One of the two moves with each query, so hits and misses add up to the queries.
    ++(found ? mCacheHits : mCacheMisses);
}

void ZKAResourceEventStats::recordMissingResourcePathAndType(ZKUnicodeStringToken const& path,
                                                             ZKUResourceType type)
{
    auto const entry = std::ranges::find_if(mMissing, [&path](MissingResource const& missing)
                                            { return missing.path == path; });
    // One path reported with types 3, 3 and 5 ends as a single entry listing 3 and 5.
    if (entry == mMissing.end())
    {
        mMissing.push_back({path, Types(1, type)});
    }
    else if (std::ranges::find(entry->types, type) == entry->types.end())
    {
        entry->types.push_back(type);
    }
}

// The result tells whether there was anything to list. The list itself is kept, so a second call
// repeats the report until it is cleared.
bool ZKAResourceEventStats::reportMissingResources()
{
    if (mMissing.empty())
    {
        mWriter.addReportLine("No missing resources.\n");
        return false;
    }
    mWriter.addReportLine("These resources were loaded directly from disk instead of from packfiles:\n\n");
    for (MissingResource const& missing : mMissing)
    {
        ZKUnicodeString const& path = missing.path.getStr();
        ZKString line("\t\t<Files Include=\"");
        std::for_each(path.c_str(), path.c_str() + path.length(),
                      [&line](char16_t c) { line.append(static_cast<char>(c)); });
        line.append("\">\n");
        mWriter.addReportLine(line.c_str());

        line = "\t\t\t<Type>";
        for (ZKUResourceType type : missing.types)
        {
            // The types of an entry are distinct, so the first one is recognised by value and
            // commas fall between names.
            if (type != missing.types.front())
            {
                line.append(",");
            }
            line.append(ZKUResourceTypeMapper::getResourceTypeName(type));
        }
        line.append("</Type>\n");
        mWriter.addReportLine(line.c_str());
        mWriter.addReportLine("\t\t</Files>\n");
        mWriter.addReportLine("\n");
    }
    return true;
}
