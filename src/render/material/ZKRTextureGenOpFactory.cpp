/*
 * Dispatches each description to the sub-factory registered for its operation type. The map is
 * filled once in the constructor, keyed by the type tokens of the operation classes, and owns the
 * sub-factories until destruction. Creation and reload share one lookup.
 */
#include "render/material/ZKRTextureGenOpFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "property/value/IZKPropertyMap.h"
#include "render/material/ZKRTextureGenColorFill.h"
#include "render/material/ZKRTextureGenColorFillFactory.h"
#include "render/material/ZKRTextureGenLayerBlender.h"
#include "render/material/ZKRTextureGenLayerBlenderFactory.h"
#include "render/model/ZKRPropKeys.h"

#include "console/OS.h"

ZKRTextureGenOpFactory::ZKRTextureGenOpFactory(IZKUResourceManager const& resources)
{
    // The type tokens are static objects defined in other source files, so this constructor should
    // not run during static initialisation, when they may not be built yet.
    mFactories[ZKRTextureGenLayerBlender::sType] =
        new (eAllocBucket(41)) ZKRTextureGenLayerBlenderFactory(resources);
    mFactories[ZKRTextureGenColorFill::sType] = new (eAllocBucket(41)) ZKRTextureGenColorFillFactory();
}

ZKRTextureGenOpFactory::~ZKRTextureGenOpFactory()
{
    for (auto& entry : mFactories)
    {
        delete entry.second;
    }
}

IZKRTextureGenOpFactory const* ZKRTextureGenOpFactory::getFactory(IZKPropertyMap const& description) const
{
    // An absent name becomes an empty token, which matches neither registered type.
    auto const found = mFactories.find(description.getStringToken(kTextureGenOpNameToken, ZKStringToken()));
    return found != mFactories.end() ? found->second : nullptr;
}

IZKRTextureGenOp* ZKRTextureGenOpFactory::create(IZKPropertyMap const& description) const
{
    IZKRTextureGenOpFactory const* const factory = getFactory(description);
    if (factory == nullptr)
    {
        ZKStringToken const type = description.getStringToken(kTextureGenOpNameToken, ZKStringToken());
        // A description without a type is skipped silently; only a name that is given is reported.
        if (!type.getStr().empty())
        {
            OSReport("A texture generator's operation \"%s\" is unknown; it is left out.\n",
                     type.getStr().c_str());
        }
        return nullptr;
    }
    return factory->create(description);
}

bool ZKRTextureGenOpFactory::reload(IZKRTextureGenOp& op, IZKPropertyMap const& description) const
{
    IZKRTextureGenOpFactory const* const factory = getFactory(description);
    // The sub-factory is chosen by the description, not by the operation. A "LayerBlender"
    // description for a colour fill therefore reaches the blender factory, whose cast fails and
    // returns false.
    return factory != nullptr && factory->reload(op, description);
}
