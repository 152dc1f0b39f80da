#pragma once
#include "render/scene/IZKGSceneAnimation.h"

class IZKGSceneModel;

// Makes a scene's animation controller: one for model 0, whose pose starts as the skeleton's
// reference pose and is the scene's base pose. Owns nothing.
class ZKGSceneAnimation : public IZKGSceneAnimation
{
public:
    explicit ZKGSceneAnimation(IZKGSceneModel& models) : mModels(models) {}

    // Sizes out to the number of models (new entries null, extra entries dropped) and puts a new
    // controller for model 0 first. A scene without models leaves out empty and makes none.
    void createAnimationControllers(ZKRSkeleton::Controllers& out) override;
    hkaPose* getBasePose() override;
    hkaPose const* getBasePose() const override;

private:
    IZKGSceneModel& mModels;
    ZKGAnimationController* mpBaseController = nullptr;
};
