/*
 * Runs a Flash movie as a GUI layout. setVisible() and setActive() change a flag and may let
 * checkForLoadingFlashMovie() create, rewind or drop the movie held in mpMovie. Opening feeds the
 * movie its queued initializers, then its start call. Closing is a handshake: close() raises the
 * stop request, the movie's answer raises the ready flag through ZKFlashToGameInterpreter, and the
 * next updateLogic() finishes. The movie can be absent, so the methods test hasMovie(), or
 * isVisible(), which includes it, before they use mpMovie.
 */
#include "ui/ZKFlashMovieLayout.h"

#include <algorithm>
#include <cmath>

#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/ZKURect.h"
#include "core/memory/ZKMemoryOperators.h"
#include "flashkit/GFxEvent.h"
#include "flashkit/GFxLoader.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKFlashToGameInterpreter.h"
#include "ui/ZKGUIMouseStateReport.h"
#include "ui/ZKGUIMouseUpdater.h"

// The layout builds its own render configuration from the renderer, flags and curve tolerance of
// the given one. loadFromPropertyMap() can then change the tolerance for this layout without
// touching the configuration shared by the factory.
ZKFlashMovieLayout::ZKFlashMovieLayout(ZKStringToken const& name, ZKPropertyMapFactory const& maps,
                                       IZKUMessageHandler& handler, ZKGUIManager& manager,
                                       IZKUTimekeeper const& timekeeper, ZKFlashToGameInterpreter& interpreter,
                                       GFxLoader& loader, GFxRenderConfig const& renderConfig,
                                       ZKURefCountedPtr<IZKPropertyVector> initParams)
    : ZKGUILayout(name, maps, handler, manager), mInterpreter(interpreter), mLoader(loader),
      mRenderConfig(GPtr<GFxRenderConfig>::Adopt(
          new GFxRenderConfig(renderConfig.GetRenderer(), renderConfig.GetRenderFlags()))),
      mpTimekeeper(&timekeeper), mInitParams(std::move(initParams))
{
    mRenderConfig->SetMaxCurvePixelError(renderConfig.GetMaxCurvePixelError());
}

float ZKFlashMovieLayout::clampCurvePixelError(float error, float fallback)
{
    // The NaN test must come first: comparisons with NaN are false, so std::clamp would hand it
    // back unchanged. Otherwise 0 becomes 0.000001 and infinity becomes 1000000.
    return std::isnan(error) ? fallback : std::clamp(error, kMinCurvePixelError, kMaxCurvePixelError);
}

ZKFlashMovieLayout::~ZKFlashMovieLayout()
{
    checkForLoadingFlashMovie(true);
    // A forced unload has already set mpMovie to null, which makes this delete do nothing. The
    // input actions below are owned by the layout, since readInputActions() allocates them.
    delete mpMovie;
    for (ZKGUIInputAction* action : mInputActions)
    {
        delete action;
    }
}

bool ZKFlashMovieLayout::loadFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> file, IZKGUIManager& manager,
                                             IZKUResourceManager& resources)
{
    // The general keys come first and a failure there ends the load. The movie keys are just
    // stored here; mMovieFile is first used in loadMovie().
    if (!ZKGUILayout::loadFromPropertyMap(file, manager))
    {
        return false;
    }
    ZKURefCountedPtr<IZKPropertyMap> const flash = file->getPropertyMap(kGUIFlashDataToken, nullptr);
    if (!flash)
    {
        return false;
    }
    mMovieFile = flash->getStringToken(kGUIMovieFileNameToken, ZKStringToken());
    mBackgroundAlpha = flash->getFloat(kGUIMovieOpacityToken, 0.0f);
    mPlaySpeed = flash->getFloat(kGUIMoviePlaySpeedToken, 1.0f);
    mUnloadsWhenInactive = flash->getBool(kGUIMovieUnloadsWhenInactiveToken, true);
    mUsesRealTime = flash->getBool(kGUIMovieUsesRealTimeToken, false);
    // A missing key reads as 0 and keeps the tolerance copied in the constructor, as do negative
    // values. A value of 2000000 is stored as 1000000.
    if (float const curve = flash->getFloat(kFlashMaxCurvePixelErrorToken, 0.0f); curve > 0.0f)
    {
        mRenderConfig->SetMaxCurvePixelError(clampCurvePixelError(curve, mRenderConfig->GetMaxCurvePixelError()));
    }
    if (ZKUnicodeString const* const actions = flash->getCheckedPointer<ZKUnicodeString>(kGUIInputActionFileNameToken);
        actions != nullptr && !actions->empty())
    {
        readInputActions(resources, *actions);
    }
    return true;
}

void ZKFlashMovieLayout::readInputActions(IZKUResourceManager& resources, ZKUnicodeString const& file)
{
    ZKURefCountedPtr<IZKPropertyMap> const map =
        resources.loadTyped<IZKPropertyMap>(ZKUResourceName(file), true, kResourceTypePMap);
    ZKURefCountedPtr<IZKPropertyVector> const entries =
        map ? map->getPropertyVector(kGUIInputActionsToken, nullptr) : nullptr;
    if (!entries)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *entries)
    {
        // One bad entry does not spoil the list: elements that are not property maps, entries
        // without a key ID (read as -1) and entries without an action name are passed over. An
        // entry that does not say when it fires gets true for key down.
        auto const* const entry =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (entry == nullptr || !*entry)
        {
            continue;
        }
        int const key = (*entry)->getInt(kGUIKeyIDToken, -1);
        ZKString const& action = (*entry)->getString(kGUIKeyActionToken, ZKString());
        if (key < 0 || action.empty())
        {
            continue;
        }
        mInputActions.push_back(new (kAllocBucketUI)
                                    ZKGUIInputAction{key, action, (*entry)->getBool(kGUIOnKeyDownToken, true)});
    }
}

bool ZKFlashMovieLayout::isVisible() const
{
    // Stricter than the base flag: a layout switched to visible whose movie failed to load reports
    // false.
    return baseVisible() && hasMovie();
}

void ZKFlashMovieLayout::setVisible(bool visible)
{
    // The comparison uses isVisible(), not the base flag, so setVisible(true) on an inactive
    // layout whose movie failed to load gets past this test and tries the load again.
    if (visible == isVisible())
    {
        return;
    }
    ZKGUILayout::setVisible(visible);
    // An active layout wants its movie whatever the visible flag says, so a change of visibility
    // neither loads, rewinds nor unloads it.
    if (!isActive())
    {
        checkForLoadingFlashMovie(false);
    }
}

void ZKFlashMovieLayout::setActive(bool active)
{
    if (active == isActive())
    {
        return;
    }
    ZKGUILayout::setActive(active);
    // The mirror case of setVisible(): a layout already showing its movie keeps it running
    // undisturbed when it becomes active or inactive. Activating a hidden one loads the movie, or
    // rewinds a kept one.
    if (!isVisible())
    {
        checkForLoadingFlashMovie(false);
    }
}

void ZKFlashMovieLayout::checkForLoadingFlashMovie(bool force)
{
    // This has to read baseVisible(). isVisible() needs a loaded movie, so with it a layout that
    // is visible but not active would never get its first load.
    bool const wanted = isActive() || baseVisible();
    // With mUnloadsWhenInactive false, an unwanted movie passes this test, stays in memory and is
    // rewound below the next time it is wanted. Force drops a loaded movie whatever the flags say.
    if (hasMovie() && (force || (mUnloadsWhenInactive && !wanted)))
    {
        delete mpMovie;
        mpMovie = nullptr;
        return;
    }
    if (!wanted)
    {
        return;
    }
    if (hasMovie())
    {
        mpMovie->resetMovie();
    }
    else if (!loadMovie())
    {
        // A failed load leaves a ZKFlashMovieData without a view behind. Dropping it returns the
        // layout to the plain state without a movie.
        delete mpMovie;
        mpMovie = nullptr;
    }
}

bool ZKFlashMovieLayout::loadMovie()
{
    // The holder is made before the file is opened, so a false result further down can leave
    // mpMovie set but not loaded; the caller cleans that up.
    if (mpMovie == nullptr)
    {
        mpMovie = new (kAllocBucketUI) ZKFlashMovieData(*mpTimekeeper, mInterpreter);
    }
    if (mpMovie == nullptr)
    {
        return false;
    }
    GPtr<GFxMovieDef> const def = mLoader.CreateMovie(mMovieFile.getStr().c_str(), 0);
    GPtr<GFxMovieView> const view = def ? def->CreateInstance(true) : GPtr<GFxMovieView>();
    if (!view)
    {
        return false;
    }
    GFxMovieInfo info;
    def->GetMovieInfo(info);
    mpMovie->initWithFlashData(def, view, info, *mRenderConfig);
    mpMovie->resetMovie();
    return true;
}

void ZKFlashMovieLayout::open()
{
    // Reopened during shutdown, the layout withdraws its stop request and rewinds the movie
    // instead of going through handleOpen() again. Both flags must be cleared, or the next
    // updateLogic() would still close it.
    if (isShuttingDown())
    {
        setStopRequested(false);
        setReadyToCloseFlag(false);
        if (hasMovie())
        {
            mpMovie->resetMovie();
        }
    }
    else
    {
        handleOpen();
    }
    runInitializers();
    if (hasMovie())
    {
        // A step of zero time runs between the initializers and "initialize", so the movie is
        // advanced without its clock moving on.
        mpMovie->advanceMovie(0.0f);
        mpMovie->sendActionScriptWithParameterList("initialize", mInitParams);
    }
}

void ZKFlashMovieLayout::runInitializers()
{
    IZKPropertyMap* const data = getLayoutData();
    ZKURefCountedPtr<IZKPropertyVector> const initializers =
        data != nullptr ? data->getPropertyVector(kGUIFlashInitializersToken, nullptr) : nullptr;
    if (!initializers)
    {
        return;
    }
    // The number of passes is fixed on entry. If three entries are queued and a call adds a
    // fourth, three run now and the fourth waits for the next open(). The size test covers a list
    // that shrinks during a call.
    for (unsigned long count = initializers->size(); count > 0 && initializers->size() > 0; --count)
    {
        ZKPropertyValue const* const first = (*initializers)[0];
        auto const* const entry = first != nullptr ? first->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (entry != nullptr && *entry && hasMovie())
        {
            ZKString const& function = (*entry)->getString(kGUIFlashFunctionNameToken, ZKString());
            ZKURefCountedPtr<IZKPropertyVector> const params =
                (*entry)->getPropertyVector(kGUIFlashFunctionParamsToken, nullptr);
            // A missing and an empty parameter list both lead to the call without arguments.
            if (params && params->size() > 0)
            {
                mpMovie->sendActionScriptWithParameterList(function.c_str(), params);
            }
            else
            {
                mpMovie->sendActionScriptWithNoArgs(function.c_str());
            }
        }
        // Entries are used up even when they are malformed or no movie is loaded. The removal
        // comes after the call because function refers to data reached through the entry.
        initializers->removeProperty(0);
    }
}

void ZKFlashMovieLayout::close()
{
    if (hasMovie())
    {
        setStopRequested(true);
        mpMovie->sendActionScriptWithNoArgs("requestStop");
        return;
    }
    // Without a movie nothing would ever answer the stop request: an open layout closes now, so a
    // pausing layout does not leave the game paused (a closed one has nothing to undo).
    setStopRequested(false);
    setReadyToCloseFlag(false);
    if (isOpen())
    {
        handleClose();
    }
}

bool ZKFlashMovieLayout::updateLogic(ZKURect const& window)
{
    // Both flags are needed: a movie that calls "closeMe" unasked stays open until close() is
    // called as well. The test stands before the hidden test so that a temporarily hidden layout
    // can still finish closing.
    if (stopRequested() && readyToClose())
    {
        handleClose();
        setStopRequested(false);
        setReadyToCloseFlag(false);
        return false;
    }
    if (isTemporarilyHidden())
    {
        return false;
    }
    // A layout that is visible but not active is still placed and given its opacity below, but its
    // movie stands still.
    if (isActive() && hasMovie())
    {
        mpMovie->advanceMovie(mPlaySpeed);
    }
    if (!isVisible())
    {
        return false;
    }
    int x = 0;
    int y = 0;
    getPosition(x, y);
    // isVisible() has proved that mpMovie is loaded. The size comes from the window edges, so 100
    // to 740 gives a width of 640, while the position is the layout's own.
    mpMovie->refreshMovieDisplayData(x, y, window.right - window.left, window.bottom - window.top);
    mpMovie->setMovieOpacity(mBackgroundAlpha);
    return true;
}

void ZKFlashMovieLayout::updateUserInput(ZKGUIMouseUpdater& pointers)
{
    if (!isVisible())
    {
        return;
    }
    for (unsigned int player = 0; player < pointers.getPlayerCount(); ++player)
    {
        ZKGUIMouseStateReport* const report = pointers.getReport(player);
        int x = 0;
        int y = 0;
        int const index = static_cast<int>(player);
        // x and y are filled by this call and must be read after it. The movie receives the report
        // even when the pointer is elsewhere; the hit test just decides whether the pointer counts
        // as taken. A claim made earlier is left standing.
        mpMovie->notifyMovieOfMouse(*report, mInputActions, index, x, y);
        if (isPointOverUI(x, y))
        {
            report->pointerTaken = true;
        }
    }
}

bool ZKFlashMovieLayout::isPointOverUI(int x, int y) const
{
    // The order matters: hasMovie() guards the call on mpMovie. A temporarily hidden layout claims
    // no pointer.
    return swallowsUserInput() && baseVisible() && !isTemporarilyHidden() && hasMovie() &&
           mpMovie->isPositionOverVisibleRegion(x, y);
}

bool ZKFlashMovieLayout::askIfMovieWillDisplay() const
{
    return hasMovie() && mpMovie->askIfMovieWillDisplay();
}

void ZKFlashMovieLayout::draw()
{
    // The visible flag is not tested here, so whether a movie kept by a hidden layout is drawn is
    // up to the caller.
    if (!isTemporarilyHidden() && hasMovie())
    {
        mpMovie->drawMovie();
    }
}

void ZKFlashMovieLayout::handleUnicodeCharacterEvent(unsigned int character)
{
    if (hasMovie())
    {
        mpMovie->notifyMovieOfUnicodeCharacterInput(character);
    }
}

void ZKFlashMovieLayout::sendCommand(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* args)
{
    // Commands sent without a movie are dropped, not queued. Calls that must wait for the movie
    // belong in the initializers given to setLayoutData().
    if (!hasMovie())
    {
        return;
    }
    if (args != nullptr)
    {
        mpMovie->sendActionScriptWithParameterList(function, *args);
    }
    else
    {
        mpMovie->sendActionScriptWithNoArgs(function);
    }
}

void ZKFlashMovieLayout::sendCommand(ZKString const& function, ZKURefCountedPtr<IZKPropertyVector> const* args)
{
    sendCommand(function.c_str(), args);
}

void ZKFlashMovieLayout::setLayoutData(ZKURefCountedPtr<IZKPropertyMap> data, std::vector<ZKPropertyKey>& ignored)
{
    // The key is listed as ignored before the base class takes the data, because the initializers
    // are handled below by appending. Two entries already queued and one incoming make three.
    ignored.push_back(kGUIFlashInitializersToken);
    ZKGUILayout::setLayoutData(data, ignored);
    ZKURefCountedPtr<IZKPropertyVector> const incoming =
        data ? data->getPropertyVector(kGUIFlashInitializersToken, nullptr) : nullptr;
    IZKPropertyMap* const own = getLayoutData();
    if (!incoming || own == nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> queue = own->getPropertyVector(kGUIFlashInitializersToken, nullptr);
    if (!queue)
    {
        queue = ZKURefCountedPtr<IZKPropertyVector>(new (kAllocBucketUI) ZKPropertyVector());
        own->setProperty(kGUIFlashInitializersToken, queue, kAllocBucketUI);
    }
    for (PropertyTypeValuePair const& element : *incoming)
    {
        if (element.value != nullptr)
        {
            queue->addProperty(element.type,
                               ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketUI, *element.value));
        }
    }
}

bool ZKFlashMovieLayout::hasInternalData(void const* data) const
{
    // Matches by the address of the view, the same pointer the movie passes to
    // ZKFlashToGameInterpreter::Callback(). Without a movie the answer is false even for a null
    // pointer.
    return hasMovie() && mpMovie->getMovieView() == data;
}

void ZKFlashMovieLayout::onModalActivation()
{
    if (hasMovie())
    {
        mpMovie->setMovieFocus(true);
    }
}
