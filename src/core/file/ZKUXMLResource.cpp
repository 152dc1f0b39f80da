#include "core/file/ZKUXMLResource.h"

bool ZKUXMLResource::read(IZKUSynchronousFile& file)
{
    return mDocument.loadFile(getResourceName().getStr().c_str(), file);
}
