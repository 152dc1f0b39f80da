#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "entity/render/ZKEntityTransformModificationInfo.h"
#include "render/model/IZKRMeshTransformModifierManager.h"

#include <functional>
#include <map>
#include <span>
#include <vector>

class IZKEntity;
class IZKPropertyMap;
class IZKRMeshTransformModifier;
class IZKUTimekeeper;

// The mesh transform modifier service: groups the modifiers of the entities' meshes by entity
// GUID, takes modification impulses for an entity ("ApplyMeshTransformModification" or a call),
// lets the amount rise and decay and hands it to the entity's modifiers once a frame. An entity's
// entry lives until its modifiers unregister or it leaves the world ("EntityRemovedFromWorld");
// then the modifiers it owns for the entity are deleted.
class ZKEntityMeshTransformModifier : public ZKUListener,
                                      public IZKRMeshTransformModifierManager,
                                      public IZKUpdateable
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(50);
    using Modifiers =
        std::vector<IZKRMeshTransformModifier*, ZKAllocator<IZKRMeshTransformModifier*, kAllocBucket>>;
    using ModifierList = std::span<IZKRMeshTransformModifier* const>;
    // Used when an entity's "MeshModificationParams" give no "MaxTimeModified".
    static constexpr float kDefaultMaxTimeModified = 0.25f;

    // The frame time comes from the timekeeper.
    ZKEntityMeshTransformModifier(IZKUMessageHandler& handler, IZKUTimekeeper& timekeeper);
    // Deletes the modifiers it still owns; the others are left to their models.
    ~ZKEntityMeshTransformModifier() override;

    void processMessage(ZKUMessage const& message) override;

    // Registers the modifiers of one of the entity's models, configured by the entity's
    // "MeshModificationParams" when it has them. An empty list does nothing.
    void addTransformModifiers(IZKEntity& entity, ModifierList modifiers);
    // The same, and the service deletes them when the entity leaves the world.
    void addOwnedTransformModifiers(IZKEntity& entity, ModifierList modifiers);
    // An impulse for the entity; nothing when it has no modifiers.
    void updateModificationAmount(unsigned int guid, float amount, ZKUVector3 const& direction);
    void updateModificationAmount(IZKEntity const& entity, float amount, ZKUVector3 const& direction);
    static void setModificationParameters(IZKPropertyMap const& parameters, ModifierList modifiers);
    // Drops the modifier's first registration for the GUID; an entry left without modifiers goes.
    void unregisterTransformModifier(unsigned int guid, IZKRMeshTransformModifier* modifier) override;
    // Feeds every entity's modifiers their amount, then advances the amounts by the frame time.
    void update() override;

    // The entity's modification, or null when it has none.
    ZKEntityTransformModificationInfo const* findModification(unsigned int guid) const;

private:
    struct MeshTransformModification
    {
        Modifiers modifiers;
        ZKEntityTransformModificationInfo info;
    };
    template <class V>
    using ByGUID = std::map<unsigned int, V, std::less<unsigned int>,
                            ZKAllocator<std::pair<unsigned int const, V>, kAllocBucket>>;

    void onEntityRemovedFromWorld(ZKUMessage const& message);
    void onApplyModification(ZKUMessage const& message);
    void deleteOwnedModifiers(unsigned int guid);

    IZKUTimekeeper& mTimekeeper;
    ByGUID<MeshTransformModification> mModifications;
    ByGUID<Modifiers> mOwnedModifiers;
};
