#pragma once

class IZKPhotoExporter;
class IZKUITextLocalizer;

// Makes the console's photo exporter.
class QXPhotoExporterFactory
{
public:
    // A new exporter, owned by the caller; null when no memory can be had.
    IZKPhotoExporter* createExporter(IZKUITextLocalizer const& texts) const;
};
