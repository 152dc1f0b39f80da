/*
 * Fills the resource's document from an open file, passing on the parser's verdict.
 */
#include "core/file/ZKUXMLResource.h"

bool ZKUXMLResource::read(IZKUSynchronousFile& file)
{
    return mDocument.parseFile(getResourceName().getStr().c_str(), file);
}
