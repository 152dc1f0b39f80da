/*
 * Keeps a layout's state in two flag bytes and turns changes of it into messages and reports to
 * the manager. Opening and closing go through setVisible and setActive, which act only on a real
 * change; both lead to notifyIfModal, which compares the current state with what was last
 * announced. Position, size, depth and the initial flags come from the layout file, while the
 * property map made in the constructor holds the data that setLayoutData copies in.
 */
#include "ui/ZKGUILayout.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKGUIManager.h"
#include "ui/message/ZKUIMessageVals.h"

ZKGUILayout::ZKGUILayout(ZKStringToken const& name, ZKPropertyMapFactory const& maps, IZKUMessageHandler& handler,
                         ZKGUIManager& manager)
    : mHandler(handler), mManager(manager), mMaps(maps), mName(name),
      mLayoutData(maps.createPropertyMap(kAllocBucketUI))
{
    if (mLayoutData)
    {
        mLayoutData->setProperty(kGUINameToken, mName, kAllocBucketUI);
    }
}

ZKGUILayout::~ZKGUILayout() = default;

bool ZKGUILayout::loadFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> file, IZKGUIManager& manager)
{
    ZKURefCountedPtr<IZKPropertyMap> const general =
        file ? file->getPropertyMap(kGUIGeneralDataToken, nullptr) : nullptr;
    if (!general)
    {
        return false;
    }
    // The flags are written directly rather than through setVisible and setActive, so loading
    // sends no modal message and reports no visibility to the manager. A missing key counts as
    // false, except that swallowing input defaults to true.
    setA(kVisible, general->getBool(kGUIVisibleToken, false));
    setA(kActive, general->getBool(kGUIActiveToken, false));
    setA(kModal, general->getBool(kGUIModalToken, false));
    setA(kPausesGame, general->getBool(kGUIPauseGameToken, false));
    setA(kExclusiveDisplay, general->getBool(kGUIExclusiveDisplayToken, false));
    setA(kUpdatesOverModal, general->getBool(kGUIUpdateOverModalToken, false));
    setA(kFullScreen, general->getBool(kGUIFullScreenToken, false));
    setB(kSwallowsUserInput, general->getBool(kGUISwallowsUserInputToken, true));
    mX = general->getInt(kGUIXPosToken, 0);
    mY = general->getInt(kGUIYPosToken, 0);
    mWidth = general->getInt(kGUIWidthToken, 0);
    mHeight = general->getInt(kGUIHeightToken, 0);
    mDepth = general->getFloat(kGUIZDepthToken, 0.0f);
    if (ZKUnicodeString const* const texts = general->getCheckedPointer<ZKUnicodeString>(kGUITextLocIDFileToken))
    {
        manager.precacheTextLocIDsFromFile(*texts);
    }
    if (ZKURefCountedPtr<IZKPropertyMap> const starting = general->getPropertyMap(kGUIStartingDataToken, nullptr))
    {
        std::vector<ZKPropertyKey> none;
        setLayoutData(starting, none);
    }
    return true;
}

void ZKGUILayout::getPosition(int& x, int& y) const
{
    x = mX;
    y = mY;
}

void ZKGUILayout::setPosition(int x, int y)
{
    mX = x;
    mY = y;
}

void ZKGUILayout::setVisible(bool visible)
{
    if (visible == hasA(kVisible))
    {
        return;
    }
    setA(kVisible, visible);
    notifyIfModal();
    if (isExclusiveDisplay())
    {
        mManager.handleExclusiveDisplayLayoutVisibilityChange(this, visible);
    }
}

void ZKGUILayout::setActive(bool active)
{
    if (active == hasA(kActive))
    {
        return;
    }
    setA(kActive, active);
    notifyIfModal();
}

void ZKGUILayout::setTemporarilyHidden(bool hidden)
{
    setB(kTemporarilyHidden, hidden);
    // An exclusive layout that comes back reports itself as shown; the manager's unhiding loop
    // relies on this to stop at it.
    if (!hidden && isExclusiveDisplay() && isVisible())
    {
        mManager.handleExclusiveDisplayLayoutVisibilityChange(this, true);
    }
}

void ZKGUILayout::setLayoutData(ZKURefCountedPtr<IZKPropertyMap> data, std::vector<ZKPropertyKey>& ignored)
{
    // mLayoutData is null when the factory made no map; the data is then dropped.
    if (!data || !mLayoutData)
    {
        return;
    }
    ZKPropertyCopierVisitorShallow copier(*mLayoutData);
    copier.addPropertyToIgnore(kGUIDataAsLocIDsToken);
    for (ZKPropertyKey const& key : ignored)
    {
        copier.addPropertyToIgnore(key);
    }
    data->acceptPropertyVisitor(copier);
}

void ZKGUILayout::handleOpen()
{
    // For a closed modal layout setVisible alone announces nothing, since the layout is not active
    // yet; setActive completes the pair and sends ActivateModalUI. On closing, setVisible(false)
    // already breaks the pair, so setActive(false) has nothing left to announce.
    setVisible(true);
    setActive(true);
    if (pausesGame())
    {
        dispatch(ZKUMsg::Pause);
    }
}

void ZKGUILayout::handleClose()
{
    if (pausesGame())
    {
        dispatch(ZKUMsg::UnPause);
    }
    setVisible(false);
    setActive(false);
    setB(kTemporarilyHidden, false);
}

void ZKGUILayout::notifyIfModal()
{
    if (!isModal())
    {
        return;
    }
    bool const shown = isActive() && isVisible();
    // kModalAnnounced remembers the last message sent, so the two messages alternate however often
    // the state is set. It is updated before the hook runs, so a change made inside the hook is
    // compared with the new value.
    if (shown && !hasA(kModalAnnounced))
    {
        dispatch(ZKUIMessageVals::ActivateModalUI);
        setA(kModalAnnounced, true);
        onModalActivation();
    }
    else if (!shown && hasA(kModalAnnounced))
    {
        dispatch(ZKUIMessageVals::DeactivateModalUI);
        setA(kModalAnnounced, false);
        onModalDeactivation();
    }
}

void ZKGUILayout::dispatch(unsigned int type) const
{
    mHandler.dispatchMessage(ZKUMessage(type));
}
