#pragma once
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "render/material/ZKRMultiMaterial.h"

// Makes the empty multi-materials that the material loader fills.
using ZKRMultiMaterialFactory = ZKUTemplatedResourceFactory<ZKRMultiMaterial>;
