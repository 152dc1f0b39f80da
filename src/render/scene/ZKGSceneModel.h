/*
 * Holds a scene's models through counted pointers, so unload drops only this list's references and
 * a model lives on while someone else holds one. After unload the number of models is 0 and
 * getModel gives null for every index.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "render/scene/IZKGSceneModel.h"
#include "render/scene/ZKGModel.h"

#include <vector>

struct hkaAnimationContainer;

// A scene's models: one per skeleton of the file's animation container, in the container's order.
class ZKGSceneModel : public IZKGSceneModel
{
public:
    // Serves both the models themselves and the storage of the vector that holds them.
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(15);
    using Models =
        std::vector<ZKURefCountedPtr<ZKGModel>, ZKAllocator<ZKURefCountedPtr<ZKGModel>, kAllocBucket>>;

    explicit ZKGSceneModel(hkaAnimationContainer const& container);

    bool findBoneByName(ZKStringToken const& name, ZKBone& bone) const override;
    unsigned int getNumModels() const override { return static_cast<unsigned int>(mModels.size()); }
    ZKGModel* getModel(unsigned int index) override;
    ZKGModel const* getModel(unsigned int index) const override;
    void unload() override { mModels.clear(); }

private:
    Models mModels;
};
