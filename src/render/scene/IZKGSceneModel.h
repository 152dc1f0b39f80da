#pragma once

class ZKGModel;
class ZKStringToken;
struct ZKBone;

// The skeleton models of a scene, one per skeleton of its file.
class IZKGSceneModel
{
public:
    virtual ~IZKGSceneModel() = default;

    // The bone of that name in the model of the highest index that has one; false when none has.
    virtual bool findBoneByName(ZKStringToken const& name, ZKBone& bone) const = 0;
    virtual unsigned int getNumModels() const = 0;
    // Null for an index not below getNumModels().
    virtual ZKGModel* getModel(unsigned int index) = 0;
    virtual ZKGModel const* getModel(unsigned int index) const = 0;
    // Releases every model; the scene has none afterwards.
    virtual void unload() = 0;
};
