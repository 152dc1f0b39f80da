/*
 * Feeds the photo layout from bus messages. Each activation message opens the layout if it is not
 * already open, then sends the context, one command per photo and the slot total, and ends with
 * "updateUI"; a filter choice re-sends only the photos and that last command. The argument vectors
 * are built once in the constructor and overwritten for each command, so a value must be written
 * just before it is sent. Every command this class issues itself goes through send(), which drops
 * it when the layout or its arguments are missing.
 */
#include "game/gui/screens/QXGUIPhotoBrowserListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/QXGUIPhotoUtilities.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoExporter.h"
#include "resource/IZKPhotoInfo.h"
#include "resource/IZKPhotoRegistry.h"
#include "resource/ZKNullPhoto.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
// Built on first use, because the constructor already needs the name in its initializer list to
// look the layout up.
ZKStringToken const& photoBrowserLayoutName()
{
    static ZKStringToken const sName("PhotoBrowser");
    return sName;
}

// Sent to the layout as plain ints by "setContext", so renumbering them changes what the layout
// receives.
enum eContext : int
{
    kContextGallery = 0,
    kContextExhibit = 1,
};
} // namespace

// The layout is looked up once and may be null, so each use checks it. The types given to make()
// fix the slot order that sendPhotos, sendInt and sendFlag write by index: a type changed here
// must change there too.
QXGUIPhotoBrowserListener::QXGUIPhotoBrowserListener(IZKUMessageHandler& bus, Services const& services)
    : ZKUListener(bus), mServices(services),
      mpLayout(services.gui.findUILayoutByName(photoBrowserLayoutName())), mFilters(services.photos),
      mStories(bus), mAddPhoto(QXScreenArguments::make(
                         {kPropertyType_string, kPropertyType_string, kPropertyType_unicodestring,
                          kPropertyType_UnsignedInt, kPropertyType_bool, kPropertyType_bool})),
      mContext(QXScreenArguments::make({kPropertyType_int})),
      mFlag(QXScreenArguments::make({kPropertyType_bool})),
      mTotalSlots(QXScreenArguments::make({kPropertyType_int}))
{
    // Subscribing waits for the constructor body, when the members that processMessage relies on
    // are all built.
    bus.subscribeToMessage(QXMessageTypes::ActivatePhotoBrowser, this);
    bus.subscribeToMessage(QXMessageTypes::ActivatePhotoGallery, this);
    bus.subscribeToMessage(QXMessageTypes::PhotoAction, this);
    bus.subscribeToMessage(QXMessageTypes::PhotoGalleryExited, this);
}

void QXGUIPhotoBrowserListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::ActivatePhotoBrowser)
    {
        showExhibitPhotos();
    }
    else if (type == QXMessageTypes::ActivatePhotoGallery)
    {
        showGallery();
    }
    else if (type == QXMessageTypes::PhotoGalleryExited)
    {
        leaveGallery();
    }
    else if (type == QXMessageTypes::PhotoAction && message.isPropertyMapMessage())
    {
        // The cast holds only because isPropertyMapMessage() was tested in the branch above; the
        // map inside may still be null.
        ZKURefCountedPtr<IZKPropertyMap> const map =
            static_cast<ZKPropertyMapMessage const&>(message).getVal();
        if (map)
        {
            handlePhotoAction(*map);
        }
    }
}

// With no layout found the open message still goes out, though the commands that follow are then
// dropped by send().
void QXGUIPhotoBrowserListener::open()
{
    if (mpLayout == nullptr || !mpLayout->isOpen())
    {
        getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, photoBrowserLayoutName()));
    }
}

// Shows the exhibit's photos. Context and mode go first, the photos and counts next, and
// "updateUI" last, once the layout has been given all of its data.
void QXGUIPhotoBrowserListener::showExhibitPhotos()
{
    open();
    sendInt("setContext", mContext, kContextExhibit);
    sendFlag("setExhibitMode", true);
    sendPhotos(QXPhotoFilters::getDefaultFilter());
    // The rank updater takes the layout by reference and does not pass through send(), so the null
    // check has to be made here.
    if (mpLayout != nullptr)
    {
        mServices.ranks.sendAnimalLayoutData(*mpLayout, ZKUnicodeString());
    }
    sendInt("setTotalPhotoSlots", mTotalSlots, mServices.counter.getCount(IQXCounter::kExhibitPhotos));
    send("updateUI", nullptr);
}

// Same sequence as the exhibit view, but with the gallery's context and count, without the exhibit
// mode flag or the family banner, and with the export button offered only when the exporter
// reports itself valid.
void QXGUIPhotoBrowserListener::showGallery()
{
    open();
    if (mServices.exporter.isValid())
    {
        send("showExportButton", nullptr);
    }
    sendInt("setContext", mContext, kContextGallery);
    sendPhotos(QXPhotoFilters::getDefaultFilter());
    sendInt("setTotalPhotoSlots", mTotalSlots, mServices.counter.getCount(IQXCounter::kGalleryPhotos));
    send("updateUI", nullptr);
}

// A filter id takes precedence: when the map holds one, the photos are sent again and any action
// name beside it is not read. Without a filter the name selects the export or the export folder,
// and other names do nothing.
void QXGUIPhotoBrowserListener::handlePhotoAction(IZKPropertyMap const& action)
{
    static ZKStringToken const sExport("Export");
    static ZKStringToken const sShowExportFolder("ShowExportFolder");
    if (int const* const filter = action.getPropertyPointerConst<int>(kGUIListboxContentFilterIDToken))
    {
        sendPhotos(static_cast<QXPhotoFilters::ePhotoFilters>(*filter));
        send("updateUI", nullptr);
        return;
    }
    ZKStringToken const& name = action.getStringToken(kUIActionToken, ZKStringToken());
    if (name == sExport)
    {
        // A missing photo id reads as 0 and goes through the same registry lookup as any other id.
        exportPhoto(action.getUnsignedInt(kPhotoIDToken, 0u));
    }
    else if (name == sShowExportFolder)
    {
        mServices.exporter.showExportFolder();
    }
}

// Only a photo the registry holds is exported; the registry answers any other id with the null
// photo.
void QXGUIPhotoBrowserListener::exportPhoto(unsigned int id)
{
    IZKPhoto* const photo = mServices.registry.getPhotoWithID(id);
    // The order of the tests matters: the exporter is reached only with a real photo. The result
    // is sent either way, so the layout hears of a failure as well as a success.
    bool const exported =
        photo != nullptr && photo != &ZKNullPhoto::kNullPhoto && mServices.exporter.exportPhoto(*photo);
    sendFlag("showExportResult", exported);
}

// The state machine has already changed state when doTransition returns; the action only decides
// whether the story starts. With no current state or no transition for the event it returns
// kNoTransition, and no story is started.
void QXGUIPhotoBrowserListener::leaveGallery()
{
    static ZKStringToken const sToZooHub("TransitionToZooHub");
    if (mServices.flow.doTransition(QXGUITransitionEvents::kBack) == QXGUITransitionActions::kToZooHub)
    {
        mStories.startStory(sToZooHub);
    }
}

// Sends one "addPhoto" per photo that passes the filter, reusing a single argument vector. All six
// slots are written for each photo, so nothing carries over from the one before.
void QXGUIPhotoBrowserListener::sendPhotos(QXPhotoFilters::ePhotoFilters filter)
{
    mFilters.getPhotos(filter, mScratch);
    for (IZKPhoto* const photo : mScratch)
    {
        // The vector does not change during the loop, so if it is missing no photo can be sent and
        // the loop ends at once.
        if (!mAddPhoto)
        {
            break;
        }
        // Slots 0 and 1 hold two references to the same photo, which differ only in the flag
        // passed here.
        QXGUIPhotoUtilities::createGUIReferenceForPhoto(*photo, false, mAddPhoto->at(0)->get<ZKString>());
        QXGUIPhotoUtilities::createGUIReferenceForPhoto(*photo, true, mAddPhoto->at(1)->get<ZKString>());
        mAddPhoto->at(2)->get<ZKUnicodeString>() = photo->getPhotoInfo().getLabel();
        mAddPhoto->at(3)->get<unsigned int>() = photo->getId();
        mAddPhoto->at(4)->get<bool>() = false;
        mAddPhoto->at(5)->get<bool>() = photo->getPhotoInfo().isFavorite();
        send("addPhoto", &mAddPhoto);
    }
    // Leaves no photo pointers behind between sends, when the photos could go away.
    mScratch.clear();
}

// Missing arguments are not written to, and send() then drops the command.
void QXGUIPhotoBrowserListener::sendInt(char const* function,
                                        ZKURefCountedPtr<IZKPropertyVector> const& arguments, int value)
{
    if (arguments)
    {
        arguments->at(0)->get<int>() = value;
    }
    send(function, &arguments);
}

// The exhibit mode and the export result share one argument: the exhibit mode is written afresh
// each time, so a failed export never turns it off.
void QXGUIPhotoBrowserListener::sendFlag(char const* function, bool value)
{
    if (mFlag)
    {
        mFlag->at(0)->get<bool>() = value;
    }
    send(function, &mFlag);
}

// A null pointer means a command without arguments and is sent, as for "updateUI". A pointer to an
// empty reference means the argument vector could not be made, and that command is dropped.
// Callers therefore pass &mFlag even when mFlag is empty.
void QXGUIPhotoBrowserListener::send(char const* function,
                                     ZKURefCountedPtr<IZKPropertyVector> const* arguments)
{
    if (mpLayout != nullptr && (arguments == nullptr || *arguments))
    {
        mpLayout->sendCommand(function, arguments);
    }
}
