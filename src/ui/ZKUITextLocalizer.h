#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "ui/IZKUITextLocalizer.h"

#include <vector>

class IZKPropertyMap;
class IZKUResourceManager;
class ZKUIStringTable;
class ZKULocale;

// Owns the string tables of the current locale and expands the tokens of user-interface text.
// Tables live under directory + locale name + "/" + file. Loc-id texts are expanded again, so
// they may hold tokens themselves; past kMaxNesting levels deeper tokens are dropped, so a text
// that names itself ends.
class ZKUITextLocalizer : public ZKUListener, public IZKUITextLocalizer
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);
    static constexpr unsigned int kMaxNesting = 8;
    static constexpr unsigned long kMaxPathLength = 255;

    // Reads "GUILocalizedTextDirectory" of config and listens to the cache and reload messages.
    ZKUITextLocalizer(IZKUMessageHandler& handler, IZKUResourceManager& resourceManager, ZKULocale const& locale,
                      ZKURefCountedPtr<IZKPropertyMap> config);
    ~ZKUITextLocalizer() override;

    bool translateText(ZKUnicodeString const& in, ZKUnicodeString& out) const override;
    // The same file cached twice is present twice.
    void cacheLocalizedStringsFromFile(ZKUnicodeString const& file) override;
    // Removes the first table of exactly this name; the last table takes its place.
    void removeLocalizedStringsFromFile(ZKUnicodeString const& file) override;
    // out emptied, then filled by the first table that has the id.
    bool getLocalizedString(ZKStringToken const& id, ZKUnicodeString& out) const;
    void clearAllStringTables();
    unsigned long getTableCount() const { return mTables.size(); }

    void processMessage(ZKUMessage const& message) override;

private:
    struct Table
    {
        ZKUnicodeString file;
        ZKUIStringTable* table;
    };

    bool translateText(ZKUnicodeString const& in, ZKUnicodeString& out, unsigned int depth) const;
    void translateSpecialToken(ZKUnicodeString const& token, ZKUnicodeString& out, unsigned int depth) const;
    ZKUIStringTable* createTable(ZKUnicodeString const& file) const;
    void reloadLocalizedStrings();
    void cacheFromConfigResource(ZKUMessage const& message);

    IZKUResourceManager& mResourceManager;
    ZKULocale const& mLocale;
    ZKUnicodeString mDirectory;
    std::vector<Table, ZKAllocator<Table, kAllocBucketUI>> mTables;
};
