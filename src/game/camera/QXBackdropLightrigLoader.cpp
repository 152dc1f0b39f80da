/*
 * Finds or builds the light rig a backdrop description asks for. loadLightRig() chooses the
 * source: an embedded light map goes to loadEmbedded(), which fills a newly created rig, and
 * otherwise copyResource() clones a loaded rig resource. Both paths need the rig factory, so its
 * absence is settled before either is taken.
 */
#include "game/camera/QXBackdropLightrigLoader.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/model/ZKRPropKeys.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRLightRigFactory.h"
#include "render/ZKRLightrigPropertyMapLoader.h"
#include "resource/IZKUResourceManager.h"

QXBackdropLightrigLoader::QXBackdropLightrigLoader(ZKRLightRigFactory* rigs, IZKUResourceManager& resources,
                                                   IZKErrorHandler& errors)
    : mpRigs(rigs), mResources(resources), mErrors(errors)
{
}

// Without a factory the result is null and nothing is reported, since running without a renderer
// is no error. An embedded map settles the choice: if its rig cannot be made, the named and
// default resources are not tried.
ZKURefCountedPtr<ZKRLightRig> QXBackdropLightrigLoader::loadLightRig(IZKPropertyMap const& description) const
{
    if (mpRigs == nullptr)
    {
        return nullptr;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const lights = description.getPropertyMapConst(kLightsToken, nullptr);
    ZKURefCountedPtr<ZKRLightRig> rig = lights ? loadEmbedded(*lights) : copyResource(description);
    if (!rig)
    {
        mErrors.report("Backdrop: no light rig could be had, not even the default one; the backdrop has none.");
    }
    return rig;
}

ZKURefCountedPtr<ZKRLightRig> QXBackdropLightrigLoader::loadEmbedded(IZKPropertyMap const& lights) const
{
    constexpr eAllocBucket kAllocBucketLightRig = static_cast<eAllocBucket>(41);
    ZKURefCountedPtr<IZKUResource> const made = mpRigs->create(ZKUResourceName(kEmbeddedLightRigName), kAllocBucketLightRig);
    // The factory hands back a general resource. The cast has no run-time check and relies on
    // create() making light rigs.
    ZKURefCountedPtr<ZKRLightRig> rig(static_cast<ZKRLightRig*>(made.get()));
    if (rig)
    {
        ZKRLightrigPropertyMapLoader::load(lights, *rig);
    }
    return rig;
}

ZKURefCountedPtr<ZKRLightRig> QXBackdropLightrigLoader::copyResource(IZKPropertyMap const& description) const
{
    ZKURefCountedConstPtr<ZKRLightRig> loaded;
    if (ZKUnicodeStringToken const* const name =
            description.getPropertyPointerConst<ZKUnicodeStringToken>(kExhibitLightRigToken))
    {
        loaded = mResources.loadTypedConst<ZKRLightRig>(ZKUResourceName(*name), false,
                                                        ZKRLightRig::getStaticResourceType());
    }
    if (!loaded)
    {
        loaded = mResources.loadTypedConst<ZKRLightRig>(ZKUResourceName(ZKRLightRig::kDefaultLightRigResourceName),
                                                        true, ZKRLightRig::getStaticResourceType());
    }
    // The loaded rig is held as const, so the time-of-day changes below go to a clone of it.
    ZKURefCountedPtr<ZKRLightRig> rig = loaded ? mpRigs->clone(*loaded) : nullptr;
    // A rig file names no current time of day (its loader leaves the last one read current): the
    // backdrop is lit at the first.
    if (rig && rig->getNumTimesOfDay() > 0)
    {
        rig->setTOD(0);
        rig->setTimeOfDay(rig->getTimeOfDay(0)->time);
        rig->refresh();
    }
    return rig;
}
