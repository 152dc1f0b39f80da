/*
 * Hands out the exporter that does nothing; the localizer is not used.
 */
#include "game/photo/QXPhotoExporterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/photo/QXNullPhotoExporter.h"

IZKPhotoExporter* QXPhotoExporterFactory::createExporter(IZKUITextLocalizer const&) const
{
    return new (kAllocBucketGeneral) QXNullPhotoExporter();
}
