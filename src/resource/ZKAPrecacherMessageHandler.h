#pragma once
#include "core/message/ZKUListener.h"

class IZKAPrecacher;
class IZKAUserSettings;
class ZKUnicodeString;

// Turns the bundle messages into precacher calls, finding each bundle's package under the SKU
// folders of the packfiles folder, first without the locale, then with it.
class ZKAPrecacherMessageHandler : public ZKUListener
{
public:
    ZKAPrecacherMessageHandler(IZKUMessageHandler& bus, IZKAPrecacher& precacher,
                               IZKAUserSettings const& settings);

    // Post-load requests are always registered; bundles are added and removed only while
    // precaching is on (mode not 0). A package found in no SKU folder is requested under the
    // packfiles folder itself, so that its failure is reported.
    void processMessage(ZKUMessage const& message) override;

    // Tries folder + SKU [+ "_" + locale] + "/" + bundle for each SKU in order; true with the path
    // of the first file that exists, else false with the last path tried.
    bool trySkusForBundle(ZKUnicodeString& path, ZKUnicodeString const& packfilesFolder,
                          ZKUnicodeString const& bundleName, bool withLocale) const;

private:
    void addResourceBundle(ZKUnicodeString const& bundleName);

    IZKAPrecacher& mPrecacher;
    IZKAUserSettings const& mSettings;
};
