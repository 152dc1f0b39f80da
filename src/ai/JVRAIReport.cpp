/*
 * Looks the animal up through its handle when the line is written, so an entity that no longer
 * resolves is still reported, under the name "?".
 */
#include "ai/JVRAIReport.h"

#include "core/math/ZKEntityHandle.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"

void jvrReportAI(ISALReportWriter* reports, ZKEntityHandle const& animal, char const* what)
{
    if (reports == nullptr)
    {
        return;
    }
    IZKEntity const* const entity = animal.getConst();
    ZKString line;
    line.printf("AI %s: %s", entity != nullptr ? entity->getName().getStr().c_str() : "?", what);
    reports->addReportLine(line.c_str());
}
