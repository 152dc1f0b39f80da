/*
 * Joins parent path and file name unchanged, adding no separator.
 */
#include "flashkit/GFxURLBuilder.h"

void GFxURLBuilder::BuildURL(GFxString* out, LocationInfo const& location)
{
    *out = location.ParentPath + location.FileName;
}
