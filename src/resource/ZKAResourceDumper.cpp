/*
 * Turns the cache's entries into a comma-separated report. The two public dumps differ in the
 * predicate they pass to dump, which copies the accepted entries, sorts them so that each type
 * forms one run, and writes a header, then a total and the single entries for each run. Header,
 * total and entry lines pass through writeLine, which feeds the report and the logger alike.
 */
#include "resource/ZKAResourceDumper.h"
#include "core/file/ZKUResourceTypeMapper.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "resource/IZKAMissingResourceLogger.h"
#include "resource/ZKAResourceDumpEntry.h"
#include "resource/ZKAResourceDumpPredicateNull.h"
#include "resource/ZKAUnusedResourceOnlyPredicate.h"

#include <algorithm>
#include <string_view>

namespace
{
using DumpEntries = std::vector<ZKAResourceDumpEntry, ZKAllocator<ZKAResourceDumpEntry, kAllocBucketGeneral>>;

// The view borrows the name's characters and must not outlive them. A null string reads as empty,
// since a view cannot be built from a null pointer.
std::u16string_view text(ZKUResourceName const& name)
{
    char16_t const* chars = name.getStr().c_str();
    return chars != nullptr ? std::u16string_view(chars) : std::u16string_view();
}

// The 8-bit form of a resource name, for the report.
void appendNarrowed(ZKString& line, ZKUResourceName const& name)
{
    for (char16_t const c : text(name))
    {
        // The cast keeps the low byte alone: 0x0041 stays 'A', while 0x4E2D becomes 0x2D, a '-'.
        line.append(static_cast<char>(c));
    }
}

// Each size brings its own leading comma, so {12, 0} adds ",12,0" and an empty list adds nothing.
void appendSizes(ZKString& line, ZKAResourceDumpEntry const& entry)
{
    for (int const size : entry.sizes)
    {
        ZKString column;
        column.printf(",%d", size);
        line.append(column);
    }
}

// By type, then larger last-column size first, then name, then key.
bool dumpOrder(ZKAResourceDumpEntry const& a, ZKAResourceDumpEntry const& b)
{
    // Type has to come first, because dump cuts the sorted entries into runs of equal type.
    if (a.type != b.type)
    {
        return a.type < b.type;
    }
    int const sizeA = a.sizes.empty() ? 0 : a.sizes.back();
    int const sizeB = b.sizes.empty() ? 0 : b.sizes.back();
    if (sizeA != sizeB)
    {
        return sizeA > sizeB;
    }
    if (text(a.name) != text(b.name))
    {
        return text(a.name) < text(b.name);
    }
    // The key settles ties between equal names, as the sort itself does not keep equal elements in
    // their old order.
    return a.key < b.key;
}
} // namespace

void ZKAResourceDumper::dumpResourceNames(ISALReportWriter& writer,
                                          ZKAResourceCache::Entries const& cache) const
{
    dump(writer, cache, ZKAResourceDumpPredicateNull());
}

void ZKAResourceDumper::dumpUnusedResources(ISALReportWriter& writer, ZKAResourceCache::Entries const& cache,
                                            bool) const
{
    dump(writer, cache, ZKAUnusedResourceOnlyPredicate());
}

void ZKAResourceDumper::dump(ISALReportWriter& writer, ZKAResourceCache::Entries const& cache,
                             IZKAResourceDumpPredicate const& predicate) const
{
    // An empty cache writes nothing at all, whereas a filled one whose entries are all refused
    // still gets the separator and the header.
    if (cache.empty())
    {
        return;
    }
    DumpEntries entries;
    for (auto const& [key, cached] : cache)
    {
        // The cache's own reference is part of the count, so an unused resource shows 1.
        IZKUResource const& resource = *cached.second;
        ZKAResourceDumpEntry entry{key, resource.getResourceName(), resource.getResourceType(),
                                   {0}, resource.getRefCount(),     ZKAResourceDumpEntry::kStageNone};
        if (predicate.allowResource(entry))
        {
            entries.push_back(std::move(entry));
        }
    }
    std::ranges::sort(entries, dumpOrder);

    writer.addSeparationLine();
    ZKString header("Category,Type,Name,RefCount,Stage");
    // The first entry after sorting decides how many size columns the header names.
    std::size_t const columns = entries.empty() ? 0 : entries.front().sizes.size();
    for (std::size_t i = 0; i < columns; ++i)
    {
        ZKString column;
        column.printf(",Heap%zu", i);
        header.append(column);
    }
    header.append(",Used,Referenced,Packfile\n");
    writeLine(writer, header);

    for (auto first = entries.begin(); first != entries.end();)
    {
        // The run ends at the first entry of another type. Thanks to the sort, that type does not
        // turn up again further on.
        auto const last =
            std::find_if(first, entries.end(), [&](auto const& e) { return e.type != first->type; });
        char const* const typeName = ZKUResourceTypeMapper::getResourceTypeName(first->type);
        ZKString total;
        total.printf("Resource,%s,Total,%d,UNKNOWN", typeName, 0);
        for (std::size_t i = 0; i < first->sizes.size(); ++i)
        {
            int sum = 0;
            // An entry with fewer sizes counts as 0 in the columns it lacks: {5, 7} and {3} add up
            // to 8 and 7.
            std::for_each(first, last, [&](auto const& e) { sum += i < e.sizes.size() ? e.sizes[i] : 0; });
            ZKString column;
            column.printf(",%d", sum);
            total.append(column);
        }
        total.append(",NA,NA\n");
        writeLine(writer, total);

        for (auto entry = first; entry != last; ++entry)
        {
            ZKString line;
            line.printf("Resource,%s,", typeName);
            appendNarrowed(line, entry->name);
            ZKString rest;
            rest.printf(",%d,%s", entry->refCount,
                        entry->stage == ZKAResourceDumpEntry::kStageNone ? "Setting" : "Startup");
            line.append(rest);
            appendSizes(line, *entry);
            line.append("\n");
            writeLine(writer, line);
        }
        first = last;
    }
}

void ZKAResourceDumper::writeLine(ISALReportWriter& writer, ZKString const& line) const
{
    writer.addReportLine(line.c_str());
    mLogger.logMissingResource(line);
}
