/*
 * Receives the scene's parts by reference yet deletes them at the end, so each must be a separate
 * object made with new that nothing else deletes.
 */
#include "render/scene/ZKGScene.h"

#include "render/scene/IZKGSceneTopology.h"

ZKGScene::ZKGScene(IZKGScenePhysics& physics, IZKGSceneAnimation& animation, IZKGSceneModel& models,
                   IZKGSceneCameras& cameras, IZKGSceneTopology* topology)
    : mPhysics(physics), mAnimation(animation), mModels(models), mCameras(cameras), mpTopology(topology)
{
}

ZKGScene::~ZKGScene()
{
    delete &mCameras;
    delete &mAnimation;
    delete &mModels;
    delete &mPhysics;
    // May be null, which delete ignores.
    delete mpTopology;
}

void ZKGScene::unload()
{
    mModels.unload();
    mPhysics.unload();
}
