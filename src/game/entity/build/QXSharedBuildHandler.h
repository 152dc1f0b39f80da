#pragma once
#include "core/message/ZKUListener.h"
#include "game/entity/QXDeleteItemChooser.h"
#include "game/entity/QXNextItemChooser.h"
#include "game/entity/QXPreviewItemChooser.h"
#include "game/entity/QXRememberedItemChooser.h"
#include "game/entity/build/QXBuildDelayPredicate.h"
#include "game/entity/build/QXBuildItemSpawner.h"

#include <array>

class IZKDescriptionChooser;
class IZKErrorHandler;
class IZKPropertyMapPredicate;
class QXEntitySlotMatcher;

// Answers every per-slot build request of the game, in every mode: the next item, the next item
// with a tag, a named item, the next of a sequence, deleting, previews, placing the remembered or
// default item as a setting loads, child slots and touch effects. Build mode only switches its
// flag, under which an emptied slot shows its preview.
class QXSharedBuildHandler : public ZKUListener
{
public:
    QXSharedBuildHandler(QXBuildItemSpawner::Services const& services, QXEntitySlotMatcher& matcher,
                         IZKErrorHandler& errors);
    ~QXSharedBuildHandler() override;
    QXSharedBuildHandler(QXSharedBuildHandler const&) = delete;
    QXSharedBuildHandler& operator=(QXSharedBuildHandler const&) = delete;

    void activate();
    void deactivate();
    bool isInBuildMode() const { return mBuildMode; }
    void processMessage(ZKUMessage const& message) override;

    // The one path by which a slot's item is replaced; a null predicate accepts every slot.
    IZKEntity* handleItemInSlot(IZKEntity& slot, IZKDescriptionChooser& chooser, IZKPropertyMapPredicate* predicate,
                                ZKPropertyKey const& event, bool preview, bool spawn, bool allowNothing, int playerID);
    // Fills an empty slot and, at once, all its child slots.
    void placeInstant(IZKEntity& slot, IZKDescriptionChooser& chooser, bool preview);
    void spawnPreview(IZKEntity& slot);

private:
    // The requests it answers, in subscription order.
    static std::array<unsigned int, 11> messageTypes();
    IZKEntity* slotByGUID(IZKPropertyMap const& request) const;
    IZKEntity* slotByBuildSlot(IZKPropertyMap const& request) const;
    IZKEntity* spawnItemOrPreview(IZKEntity& slot, ZKUResourceName const& resource, ZKPropertyKey const& event,
                                  bool preview, int playerID);
    void spawnChildEntities(IZKEntity& item, bool recursive);
    void report(char const* request, char const* missing);

    void buildNext(IZKPropertyMap& request);
    void buildNextMatching(IZKPropertyMap& request);
    void buildSpecific(IZKPropertyMap const& request);
    void buildFromSequence(IZKPropertyMap const& request);
    void deleteItem(IZKPropertyMap const& request);
    void hidePreview(IZKPropertyMap const& request);
    void touchEnded(IZKPropertyMap const& request);

    bool mBuildMode = false;
    QXBuildItemSpawner mSpawner;
    IZKSettingManager& mSettings;
    IZKInstanceDataManager& mInstanceData;
    QXEntitySlotMatcher& mMatcher;
    IZKErrorHandler& mErrors;
    QXBuildDelayPredicate mBuildDelay;
    QXPreviewItemChooser mEmptySlotPreview;
    QXPreviewItemChooser mChildPreview;
    QXNextItemChooser mNext;
    QXRememberedItemChooser mPlacement;
    QXDeleteItemChooser mDelete;
};
