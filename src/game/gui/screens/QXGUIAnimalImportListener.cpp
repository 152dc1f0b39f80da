/*
 * Runs the screen that turns an exporter's import options into animals in the gallery repository.
 * The activation message opens the gallery's layout, and sendOptions fills it from mOptions. A
 * click comes back as a property map whose slot id indexes that same vector, so mOptions has to
 * stay unchanged while the layout is open. A successful import hands the new animal's GUID on to
 * the viewing pen and the info screen updater, and the info screen's own action message later
 * closes it again. Deactivation returns the options to the exporter before the gallery takes the
 * layout back.
 */
#include "game/gui/screens/QXGUIAnimalImportListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/QXGUIThumbnailUtilities.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIAnimalGalleryListener.h"
#include "game/gui/screens/QXGUIAnimalInfoScreenUpdater.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/photo/IQXAnimalExporter.h"
#include "game/photo/IQXAnimalImportOption.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <string>

QXGUIAnimalImportListener::QXGUIAnimalImportListener(QXGUI3DAnimalViewHandlerParams const& params,
                                                     Services const& services)
    : QXGUI3DAnimalViewHandler(params), mServices(services),
      mpLayout(services.gui.findUILayoutByName(QXGUIAnimalGalleryListener::getLayoutName())),
      mImportItem(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_string})),
      mContext(QXScreenArguments::make({kPropertyType_int}))
{
    // Subscribed on the bus directly because this message is what activates the listener; the two
    // action ids go through the base class's registration instead.
    params.bus.subscribeToMessage(QXMessageTypes::ActivateAnimalImportScreen, this);
    addMessageIdToRegisterFor(QXMessageTypes::AnimalGalleryGUIAction);
    addMessageIdToRegisterFor(QXMessageTypes::AnimalInfoAction);
}

void QXGUIAnimalImportListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::ActivateAnimalImportScreen)
    {
        handleActivate();
    }
    else if (type == QXMessageTypes::AnimalInfoAction)
    {
        mServices.infoScreen.setAnimalInfoScreenVisibleState(false);
        // The info screen is closed first because handleDeactivate closes the gallery layout
        // alone. With places left in the family the list stays up for another import.
        if (mServices.cap.isFull(getFamily()))
        {
            handleDeactivate();
        }
    }
    else if (auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
             carrier != nullptr && carrier->getVal())
    {
        // Whatever else carries a map is read as a gallery action. AnimalInfoAction can carry a
        // map too, so it has to be matched before this branch.
        handleAction(*carrier->getVal());
    }
}

void QXGUIAnimalImportListener::handleActivate()
{
    QXGUI3DAnimalViewHandler::handleActivate();
    getMessageHandler().dispatchMessage(
        ZKGUIMessage(ZKUIMessageVals::OpenGUI, QXGUIAnimalGalleryListener::getLayoutName()));
    QXGUI3DAnimalViewUIPreparer& preparer = getParams().preparer;
    preparer.prepareAnimalViewSetting();
    preparer.setAnimalAsAudible(false);
    setEntityUsingInstanceName();
    if (mpLayout != nullptr)
    {
        sendOptions(*mpLayout);
    }
}

// Sends the title and context first, then one "addImportItem" per option, and "updateUI" last,
// once the whole list has been handed over.
void QXGUIAnimalImportListener::sendOptions(IZKGUILayout& layout)
{
    ZKUnicodeString title;
    mServices.animals.getFamilyImportDisplayText(getFamily(), title);
    mServices.ranks.sendAnimalLayoutData(layout, title);
    mServices.exporter.loadImportOptions(getFamily(), mOptions);
    if (mContext)
    {
        mContext->at(0)->get<int>() = 1;
        layout.sendCommand("setCurrentContext", &mContext);
    }
    for (IQXAnimalImportOption const* option : mOptions)
    {
        if (mImportItem && option != nullptr)
        {
            mImportItem->at(0)->get<ZKUnicodeString>() = option->getDisplayName();
            ZKString& thumbnail = mImportItem->at(1)->get<ZKString>();
            // One record serves all options, so the previous thumbnail is wiped before the helper
            // gets the string to write into. Otherwise a call that writes nothing would leave this
            // option with its predecessor's picture.
            thumbnail = "";
            QXGUIThumbnailUtilities::createGUIReferenceForAnimalThumbnail(
                getParams().instances, option->getThumbnailGUID(), thumbnail);
            layout.sendCommand("addImportItem", &mImportItem);
        }
    }
    layout.sendCommand("updateUI", nullptr);
}

void QXGUIAnimalImportListener::handleDeactivate()
{
    QXGUI3DAnimalViewHandler::handleDeactivate();
    getMessageHandler().dispatchMessage(
        ZKGUIMessage(ZKUIMessageVals::CloseGUI, QXGUIAnimalGalleryListener::getLayoutName()));
    // The exporter destroys the options, and the clear drops the pointers to them. A slot action
    // arriving later then meets a size of 0 and is rejected by importOption.
    mServices.exporter.destroyImportOptions(mOptions);
    mOptions.clear();
    // Comes last because the gallery uses the layout of the same name: a CloseGUI sent after its
    // activation would close the gallery's screen.
    getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ActivateAnimalGalleryScreen));
}

void QXGUIAnimalImportListener::handleAction(IZKPropertyMap const& action)
{
    static ZKStringToken const sBack("backClicked");
    static ZKStringToken const sSelected("ImportSlotSelected");
    static ZKStringToken const sFolder("ShowExportFolder");
    ZKStringToken const name = action.getStringToken(kUIActionToken, ZKStringToken::sEmptyString);
    if (name == sBack)
    {
        handleDeactivate();
    }
    else if (name == sSelected)
    {
        // A missing slot id defaults to the option count, which is one past the last index. With 3
        // options it becomes 3, fails the range check in importOption and is reported rather than
        // importing slot 0.
        importOption(action.getUnsignedInt(kGUISlotIDToken, static_cast<unsigned int>(mOptions.size())));
    }
    else if (name == sFolder)
    {
        mServices.exporter.showExportFolder();
    }
}

void QXGUIAnimalImportListener::importOption(unsigned int index)
{
    if (index >= mOptions.size() || mOptions[index] == nullptr)
    {
        std::string const line = "Animal import: no option " + std::to_string(index) + " among " +
                                 std::to_string(mOptions.size()) + "; ignored.";
        getParams().errors.report(line.c_str());
        return;
    }
    unsigned int const guid = mOptions[index]->importAnimal();
    // A GUID of 0 means there is no animal to show; the list simply stays open.
    if (guid != 0)
    {
        showImportedAnimal(guid);
    }
}

void QXGUIAnimalImportListener::showImportedAnimal(unsigned int guid)
{
    ZKStringToken const& repository = QXInstanceDataManager::getGalleryRepositoryInstanceID();
    ZKURefCountedPtr<IZKPropertyMap> const animal =
        getParams().instances.getEntityInstanceByGUID(repository, guid);
    if (!animal)
    {
        return;
    }
    convertAnimalToMatchVisualData(*animal, true);
    // Opening must precede the next two calls: the updater finds its layout here and ignores
    // updates and the import result while it has none.
    mServices.infoScreen.setAnimalInfoScreenVisibleState(true);
    // The exhibit context makes the updater take its banner name from the repository passed here,
    // not from the viewing pen's exhibit.
    mServices.infoScreen.updateAnimalInfoScreen(*animal, repository,
                                                QXGUIAnimalInfoScreenUpdater::kInfoContextExhibit);
    mServices.infoScreen.showImportResult();
}
