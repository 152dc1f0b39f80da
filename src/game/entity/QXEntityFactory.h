#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/entity/IZKEntityFactory.h"
#include "game/entity/QXEntityDescriptionDataValidator.h"
#include "game/entity/QXOptionalControllerCreater.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/ZKPropertyCopierVisitorFactory.h"

#include <memory>
#include <vector>

class IQXEntityMeshModifierHelpersLoader;
class IZKAnimalRecordFactory;
class IZKControllerManager;
class IZKEntityAttachmentMgr;
class IZKErrorHandler;
class IZKHavokFactory;
class IZKHavokPhysicsWorld;
class IZKNavigationManager;
class IZKPhysicsComponent;
class IZKPhysicsComponentFactory;
class IZKPhysicsShapePool;
class IZKPropertyMapManipulator;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKVariableTableFactory;
class IZKWater;
class ZKEntity;
class ZKEntityHandle;
class ZKGScene;
class ZKGSceneLoader;
class ZKPropertyMapFactory;

// Turns creation maps into entities: the entity's map (its instance data over the shared
// description), its scene, attachment component, animal AI records, model, animation, physics and
// behaviour components, navigation shapes, view, controllers, mesh-modifier helpers and
// sub-entities, in that order. It never puts an entity into the world: the entity manager does.
// Services the program does not have yet may be null; their steps are skipped.
class QXEntityFactory final : public IZKEntityFactory
{
public:
    struct Services
    {
        IZKHavokFactory* havok = nullptr;
        IZKPhysicsComponentFactory* physics = nullptr;
        IZKPhysicsShapePool* shapePool = nullptr;
        IZKHavokPhysicsWorld* physicsWorld = nullptr;
        IZKNavigationManager* navigation = nullptr;
        IZKWater* water = nullptr;
        IZKVariableTableFactory* variableTables = nullptr;
        IZKAnimalRecordFactory* animalRecords = nullptr;
        IZKEntityAttachmentMgr* attachments = nullptr;
        IQXEntityMeshModifierHelpersLoader* meshModifierHelpers = nullptr;
    };
    // Size classes of animals by their scale within the full-grown range: the range is cut at
    // this share of its width, twice.
    static constexpr float kAnimalSizeStep = 0.333f;
    // Where a build preview without rigid-body properties takes them from.
    static constexpr char16_t kDefaultPreviewName[] = u"Scripts/InExhibitBuildDefaultPreview.dsc";

    QXEntityFactory(IZKUMessageHandler& handler, IZKControllerManager& controllers, IZKUGUIDGenerator& guids,
                    IZKUResourceManager& resources, ZKPropertyMapFactory& maps, ZKPropertyKeyToTypeMap const& keyTypes,
                    ZKGSceneLoader const& scenes, IZKErrorHandler& errors, Services const& services);
    ~QXEntityFactory() override;
    QXEntityFactory(QXEntityFactory const&) = delete;
    QXEntityFactory& operator=(QXEntityFactory const&) = delete;

    IZKEntity* createEntity(ZKURefCountedPtr<IZKPropertyMap> creationMap, ZKIdentifier const& groupId,
                            IZKEntityGroup& group, unsigned int const& parentGUID, IZKEntityMgr& entityMgr) override;
    void setCreatingInNursery(bool inNursery) override { mCreatingInNursery = inNursery; }
    // Takes ownership; manipulators run in the order added.
    void addPropertyMapManipulator(IZKPropertyMapManipulator* manipulator);

    // The entity's map: its instance data (the creation map itself with "DoNotDupeEntityInstance",
    // else a deep copy, completed from the description's "MoveToInstanceList" maps without
    // overwriting) over its validated description; null, with a report, without a description.
    ZKURefCountedPtr<IZKPropertyMap> buildEntityDescription(ZKURefCountedPtr<IZKPropertyMap> const& creationMap);
    // 0 small, 1 medium, 2 large.
    static int findAnimalSize(float scale, float minScale, float maxScale);

private:
    // Steps 5 to 18 of a creation; null when the entity cannot be completed.
    IZKEntity* build(ZKURefCountedPtr<IZKPropertyMap> const& map, ZKURefCountedPtr<ZKGScene> const& scene,
                     ZKIdentifier const& groupId, IZKEntityGroup& group, unsigned int parentGUID,
                     IZKEntityMgr& entityMgr);
    void addAttachmentComponent(ZKEntity& entity);
    void addAIFactoryData(ZKEntity& entity);
    void addAIVariableTable(ZKEntity& entity, ZKEntityHandle& handle);
    void addModelComponent(ZKEntity& entity, ZKURefCountedPtr<ZKGScene> const& scene);
    // False, with a report, when a preview lacks its rigid-body properties.
    bool addPhysicsComponent(ZKEntity& entity, ZKEntityHandle& handle, ZKURefCountedPtr<ZKGScene> const& scene,
                             IZKEntityMgr& entityMgr);
    bool applyRigidBodyProperties(ZKEntity& entity);
    void addNavigationRep(ZKEntity& entity, ZKEntityHandle& handle, ZKGScene const& scene, IZKEntityMgr& entityMgr);
    void addEntityToView(ZKEntity& entity, ZKIdentifier const& groupId);
    void attachControllerToEntity(ZKEntity& entity, ZKEntityHandle& handle);
    void createSubEntities(ZKEntity& entity, ZKIdentifier const& groupId, IZKEntityGroup& group,
                           IZKEntityMgr& entityMgr);
    // format takes detail, then the map's name.
    void report(char const* format, IZKPropertyMap const& map, char const* detail = "") const;
    // A key of the animal AI's variable table.
    static ZKPropertyKey const& nurseryAnimalScaleKey();

    IZKUMessageHandler& mHandler;
    IZKControllerManager& mControllers;
    IZKUGUIDGenerator& mGUIDs;
    IZKUResourceManager& mResources;
    ZKPropertyMapFactory& mMaps;
    ZKPropertyCopierVisitorFactory mCopiers;
    ZKGSceneLoader const& mScenes;
    IZKErrorHandler& mErrors;
    Services mServices;
    QXEntityDescriptionDataValidator mValidator;
    QXOptionalControllerCreater mOptionalControllers;
    std::vector<std::unique_ptr<IZKPropertyMapManipulator>> mManipulators;
    bool mCreatingPreview = false;
    bool mCreatingInNursery = false;
};
