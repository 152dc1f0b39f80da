/*
 * Runs the load as a side effect of construction and keeps neither reference afterwards.
 */
#include "resource/ZKATokenConstantsInitializer.h"

#include "resource/ZKATokenConstants.h"

ZKATokenConstantsInitializer::ZKATokenConstantsInitializer(ZKATokenConstants& constants,
                                                           IZKUResourceManager const& manager)
{
    constants.initializeTokenConstants(manager);
}
