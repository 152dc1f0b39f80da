/*
 * Gathers package names from bus messages and later joins them with counters passed in by the
 * caller into one text line. Names arrive through processMessage, which keeps them in request
 * order; describe reads that list without changing it, so it can be called again. The object must
 * exist before the packages are requested, since it subscribes in its constructor.
 */
#include "game/app/QXStartupSummary.h"

#include "core/file/ZKUResourceTypeMapper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "resource/ZKAResourceEventStats.h"

#include "console/GXStandInDrawing.h"

#include <algorithm>

namespace
{
void appendItem(ZKString& list, ZKString const& item)
{
    if (list.length() > 0)
    {
        list.append(", ");
    }
    list.append(item);
}
} // namespace

QXStartupSummary::QXStartupSummary(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    bus.subscribeToMessage(ZKAMsg::AddResourceBundle, this);
}

QXStartupSummary::~QXStartupSummary()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::AddResourceBundle, this);
}

void QXStartupSummary::processMessage(ZKUMessage const& message)
{
    if (auto const* bundle = dynamic_cast<ZKUnicodeStringTokenMessage const*>(&message))
    {
        ZKString name;
        name.convert(bundle->getValue().getStr().c_str());
        // A package requested twice is listed once, at its first place.
        if (std::ranges::find(mPackages, name) == mPackages.end())
        {
            mPackages.push_back(name);
        }
    }
}

ZKString QXStartupSummary::describe(ZKAResourceEventStats const& resources, unsigned int declaredKeys,
                                    unsigned int reports) const
{
    ZKString packages;
    for (ZKString const& package : mPackages)
    {
        appendItem(packages, package);
    }
    ZKString types;
    // Walks the type values from Raw to PMap, both included, so a type added outside that range
    // would be left out. Types with a count of 0 are skipped.
    for (int type = kResourceTypeRaw; type <= kResourceTypePMap; ++type)
    {
        if (unsigned int const count = resources.getLoads(static_cast<ZKUResourceType>(type)))
        {
            ZKString entry;
            entry.printf("%s %u",
                         ZKUResourceTypeMapper::getResourceTypeName(static_cast<ZKUResourceType>(type)),
                         count);
            appendItem(types, entry);
        }
    }
    ZKString maps;
    for (ZKUnicodeStringToken const& map : resources.getLoadedMaps())
    {
        ZKString name;
        name.convert(map.getStr().c_str());
        appendItem(maps, name);
    }
    ZKString counts;
    // Opens with the bracket that closes the property map list, so it has to be appended straight
    // after the maps.
    counts.printf("]; keys declared from data %u; reports written %u; drawing workers %u", declaredKeys, reports,
                  GXStandInDrawingThreads());
    ZKString line("Start-up: packages [");
    line.append(packages);
    line.append("]; resources [");
    line.append(types);
    line.append("]; property maps [");
    line.append(maps);
    line.append(counts);
    return line;
}
