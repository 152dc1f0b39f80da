/*
 * Builds the requests behind the save-error dialog and creates the registered save files. Both
 * dialog calls go through newErrorRequest, which puts the error type, text and button labels into
 * one property map; the opening call then adds its own flags and id, and the map travels to the
 * dialog as a message on the bus. When the map cannot be made, nothing is sent. File creation is
 * separate: it walks the registered files and hands a fresh buffer for each to saveData.
 */
#include "game/app/QXGameDataSerializer.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXErrorMessageManager.h"
#include "game/setting/save/QXSaveGameData.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"

namespace
{
constexpr eAllocBucket kAllocBucketErrorMessages = static_cast<eAllocBucket>(64);
// The error type of the save dialogs.
constexpr int kSaveErrorType = 1;
} // namespace

QXGameDataSerializer::QXGameDataSerializer(IZKUMessageHandler& bus) : ZKUListener(bus) {}

ZKURefCountedPtr<IZKPropertyMap> QXGameDataSerializer::newErrorRequest(ZKUnicodeString const& text,
                                                                       eErrorButtonConfig config)
{
    ZKURefCountedPtr<IZKPropertyMap> request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketErrorMessages));
    ZKURefCountedPtr<IZKPropertyVector> labels(new (kAllocBucketErrorMessages) ZKPropertyVector());
    if (request.get() == nullptr || labels.get() == nullptr)
    {
        return nullptr;
    }
    // The pointer is passed by value, but its copy refers to the same vector, so the labels filled
    // in here are those the request carries.
    applyButtonConfig(config, labels);
    request->setProperty(kIntValueToken, kSaveErrorType, kAllocBucketErrorMessages);
    request->setProperty(kErrorTextToken, text, kAllocBucketErrorMessages);
    request->setProperty(kGUIActionToForceParametersToken, labels, kAllocBucketErrorMessages);
    return request;
}

void QXGameDataSerializer::sendGenericErrorMessage(ZKUnicodeString const& text, eErrorButtonConfig config,
                                                   bool dismiss, bool showSavingIcon)
{
    ZKURefCountedPtr<IZKPropertyMap> const request = newErrorRequest(text, config);
    if (request.get() == nullptr)
    {
        return;
    }
    request->setProperty(kBoolValueToken, dismiss, kAllocBucketErrorMessages);
    request->setProperty(kShowSavingIconToken, showSavingIcon, kAllocBucketErrorMessages);
    // The id is generated from this serializer. Only the opening request carries an id and the two
    // flags; updateErrorMessage sends the type, text and labels alone.
    request->setProperty(kSlotIndexToken, QXErrorMessageManager::generateID(this), kAllocBucketErrorMessages);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ErrorMessageActivate, request));
}

void QXGameDataSerializer::updateErrorMessage(ZKUnicodeString const& text, eErrorButtonConfig config)
{
    ZKURefCountedPtr<IZKPropertyMap> const request = newErrorRequest(text, config);
    if (request.get() != nullptr)
    {
        getMessageHandler().dispatchMessage(
            ZKPropertyMapMessage(QXMessageTypes::ErrorMessageUpdateContents, request));
    }
}

bool QXGameDataSerializer::createInitialFiles()
{
    // The first failure ends the loop: files before it stay written and later ones are not tried.
    // With no registered files the result is true.
    for (SaveFile const& file : mSaveFiles)
    {
        if (!createInitialFile(file))
        {
            return false;
        }
    }
    return true;
}

bool QXGameDataSerializer::createInitialFile(SaveFile const& file)
{
    QXSaveGameData data(file.size);
    // A buffer that memory could not hold would write a short file.
    return data.getDataBufferSize() == file.size && saveData(file.name, data);
}
