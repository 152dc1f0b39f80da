#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "game/tools/QXClosestEntityUnderCursorFinder.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInteractableEntityFinderOperator.h"
#include "property/keys/ZKPropertyKey.h"

class IZKPropertyMap;

// Shows the cursor that an interactable entity under the pointer names in one of its properties
// (its mouse-over cursor, say) for as long as the pointer stays on it; an entity without the
// property shows none. The cursor goes when the pointer leaves the entity, the entity leaves the
// world or the handler is deactivated.
class QXInspectionCursor : public ZKUListener, public IZKAInputHandler
{
public:
    QXInspectionCursor(IZKUMessageHandler& bus, QXClosestEntityUnderCursorFinder const& finder,
                       ZKInteractionModeType const& mode, ZKPropertyKey const& cursorKey, int player);
    ~QXInspectionCursor() override;
    QXInspectionCursor(QXInspectionCursor const&) = delete;
    QXInspectionCursor& operator=(QXInspectionCursor const&) = delete;

    void activate() override {}
    void deactivate() override { handleCursorPopping(); }
    void update() override;
    void processMessage(ZKUMessage const& message) override;
    void setEntityFound(IZKEntity* entity);
    void handleCursorPopping();

private:
    QXClosestEntityUnderCursorFinder const& mFinder;
    IZKEntity* mpFound = nullptr;
    unsigned int mFoundGUID = 0;
    bool mPushed = false;
    int mPlayer;
    ZKInteractableEntityFinderOperator mInteractable;
    QXClosestEntityUnderCursorFinder::Operators mOperators;
    ZKURefCountedPtr<IZKPropertyMap> mCursorMap;
    ZKPropertyKey mCursorKey;
};
