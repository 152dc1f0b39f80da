/*
 * Listens for bundle messages on the bus and passes them to the precacher. Completion requests
 * arrive as property maps and go through in every precaching mode, while add and remove requests
 * carry a bundle name and stop here in mode 0. For an add, the SKU folders are searched for the
 * package before the bundle is requested.
 */
#include "resource/ZKAPrecacherMessageHandler.h"

#include "core/file/IZKFileUtilities.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/string/ZKString.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKAPrecacher.h"
#include "resource/IZKAUserSettings.h"

namespace
{
// The longest locale text a path takes.
constexpr unsigned long kMaxLocaleLength = 7;
} // namespace

ZKAPrecacherMessageHandler::ZKAPrecacherMessageHandler(IZKUMessageHandler& bus, IZKAPrecacher& precacher,
                                                       IZKAUserSettings const& settings)
    : ZKUListener(bus), mPrecacher(precacher), mSettings(settings)
{
    bus.subscribeToMessage(ZKAMsg::AddResourceBundle, this);
    bus.subscribeToMessage(ZKAMsg::BlockUntilResourceBundleLoaded, this);
    bus.subscribeToMessage(ZKAMsg::RemoveResourceBundle, this);
}

void ZKAPrecacherMessageHandler::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::BlockUntilResourceBundleLoaded)
    {
        auto const* request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        ZKURefCountedPtr<IZKPropertyMap> const map = request != nullptr ? request->getVal() : nullptr;
        if (map)
        {
            mPrecacher.notifyAfterLoaded(ZKUnicodeStringToken(map->getUnicodeString(kResourceNameToken)),
                                         map->getPropertyMap(kMessageDescriptionToken),
                                         map->getFloat(kMinimumBlockingTimeToken, 0.0f));
        }
    }
    // Tested after the branch above, so that a sender waiting for a completion message is still
    // registered when precaching is off.
    if (mSettings.getPrecachingMode() == 0)
    {
        return;
    }
    auto const* bundle = dynamic_cast<ZKUnicodeStringTokenMessage const*>(&message);
    if (bundle == nullptr)
    {
        return;
    }
    if (type == ZKAMsg::AddResourceBundle)
    {
        addResourceBundle(bundle->getValue().getStr());
    }
    else if (type == ZKAMsg::RemoveResourceBundle)
    {
        mPrecacher.removeResourceBundle(bundle->getValue().getStr());
    }
}

// With the folder "packs/", SKU "one", locale "en" and bundle "menu", the path is
// "packs/one/menu", or "packs/one_en/menu" with the locale. No slash is put between folder and
// SKU, so the folder must bring its own.
bool ZKAPrecacherMessageHandler::trySkusForBundle(ZKUnicodeString& path,
                                                  ZKUnicodeString const& packfilesFolder,
                                                  ZKUnicodeString const& bundleName, bool withLocale) const
{
    IZKFileUtilities const* utilities = IZKFileUtilities::getInstance(kVirtualDeviceData);
    ZKUnicodeString locale;
    if (withLocale)
    {
        ZKString const& text = mSettings.getLocale().getToken().getStr();
        locale.convert(text.c_str());
        locale.truncate(kMaxLocaleLength);
    }
    for (ZKUnicodeString const& sku : mSettings.getSKUs())
    {
        // Starts again from the folder for each SKU, so nothing of the previous try remains. With
        // an empty SKU list the path is left as the caller passed it.
        path = packfilesFolder;
        path.append(sku);
        if (withLocale)
        {
            path.append(u"_");
            path.append(locale);
        }
        path.append(u"/");
        path.append(bundleName);
        bool exists = false;
        // A failed query counts as not found, and so does a missing file utilities instance.
        if (utilities != nullptr && utilities->doesFileExist(path.c_str(), exists) == kFileErrorSuccess &&
            exists)
        {
            return true;
        }
    }
    return false;
}

void ZKAPrecacherMessageHandler::addResourceBundle(ZKUnicodeString const& bundleName)
{
    ZKUnicodeString path;
    ZKUnicodeString const& folder = mSettings.getPackfilesFolder();
    // All SKUs are tried without the locale before any with it, so a plain package in the last SKU
    // wins over a localized one in the first. A hit in the first search skips the second, which
    // would overwrite the path.
    if (!trySkusForBundle(path, folder, bundleName, false) &&
        !trySkusForBundle(path, folder, bundleName, true))
    {
        // Still requested, straight under the packfiles folder: its read fails and is reported by
        // name, and a wait for the bundle learns that its content is missing.
        path = folder;
        path.append(bundleName);
    }
    // The bundle is registered under its bare name whichever folder it was found in, so a remove
    // message needs only that name.
    mPrecacher.addResourceBundle(bundleName, path);
}
