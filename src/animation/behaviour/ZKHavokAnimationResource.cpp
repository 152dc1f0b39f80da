/*
 * Reads an animation file through the kit's loader and hands its first binding to clips. loadFile
 * has to succeed before setAnimationData can give anything. The pointers kept here lead into
 * memory the loader owns, so they are valid only as long as it lives.
 */
#include "animation/behaviour/ZKHavokAnimationResource.h"

#include "animkit/hkaAnimationContainer.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "behaviour/hkbClipGenerator.h"
#include "physkit/hkLoader.h"
#include "physkit/hkRootLevelContainer.h"
#include "render/scene/ZKHavokStreamReader.h"

ZKHavokAnimationResource::ZKHavokAnimationResource(ZKUResourceName const& name)
    : ZKUResource(name, getStaticResourceType())
{
}

ZKHavokAnimationResource::~ZKHavokAnimationResource() = default;

bool ZKHavokAnimationResource::loadFile(IZKUSynchronousFile& file)
{
    mLoader = std::make_unique<hkLoader>();
    auto* const stream = new ZKHavokStreamReader(file);
    mpRoot = mLoader->load(stream);
    // Drops the creator's reference; the stream is needed only during the load.
    stream->removeReference();
    mpContainer = mpRoot != nullptr
                      ? static_cast<hkaAnimationContainer*>(mpRoot->findObjectByType("hkaAnimationContainer"))
                      : nullptr;
    if (mpContainer == nullptr || mpContainer->m_numBindings < 1)
    {
        // Frees what was read, so both pointers are cleared with it.
        mLoader.reset();
        mpRoot = nullptr;
        mpContainer = nullptr;
        return false;
    }
    return true;
}

bool ZKHavokAnimationResource::setAnimationData(hkbClipGenerator& clip) const
{
    // Guards the access to binding 0 below.
    if (mpContainer == nullptr || mpContainer->m_numBindings < 1)
    {
        return false;
    }
    auto* const control = new hkaDefaultAnimationControl(mpContainer->m_bindings[0]);
    clip.setAnimationControl(control);
    // Leaves the control to the clip.
    control->removeReference();
    return true;
}
