/*
 * Makes a QXNullAnimalExporter whatever services are passed in; the parameters are unnamed because
 * none is used. The result is handled through IQXAnimalExporter, whose destructor is virtual.
 */
#include "game/photo/QXAnimalExporterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/photo/QXNullAnimalExporter.h"

IQXAnimalExporter* QXAnimalExporterFactory::createExporter(IZKAResourceSystem&, IZKInstanceDataManager&,
                                                           IZKTextureDecompressor&, QXAnimalGameData&,
                                                           IZKUITextLocalizer const&, IZKUGUIDGenerator&,
                                                           IZKUGUIDGenerator&) const
{
    return new (static_cast<eAllocBucket>(13)) QXNullAnimalExporter();
}
