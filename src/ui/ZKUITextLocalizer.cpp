/*
 * Expands the tokens in user-interface text with the string tables it owns. Plain stretches are
 * copied, a line-break token adds a newline, and a loc-id token is looked up in the tables in
 * order, its text going through the same expansion one level deeper. Tables are added by direct
 * calls or through a message naming a configuration resource, and another message rebuilds them
 * all.
 */
#include "ui/ZKUITextLocalizer.h"

#include "console/OS.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKULocale.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKUILocalizerInitializer.h"
#include "ui/ZKUIStringTable.h"
#include "ui/message/ZKUIMessageVals.h"

ZKUITextLocalizer::ZKUITextLocalizer(IZKUMessageHandler& handler, IZKUResourceManager& resourceManager,
                                     ZKULocale const& locale, ZKURefCountedPtr<IZKPropertyMap> config)
    : ZKUListener(handler), mResourceManager(resourceManager), mLocale(locale)
{
    if (config)
    {
        // Without a configuration the directory stays empty and paths begin with the locale name.
        mDirectory = config->getUnicodeString(kGUILocalizedTextDirectoryToken);
    }
    // Both ids are 0 until the message registry has run, so a localizer has to be built after
    // that.
    handler.subscribeToMessage(ZKUIMessageVals::CacheLocalizedStringsFromFile, this);
    handler.subscribeToMessage(ZKUIMessageVals::ReloadLocalizedStrings, this);
}

ZKUITextLocalizer::~ZKUITextLocalizer()
{
    clearAllStringTables();
}

ZKUIStringTable* ZKUITextLocalizer::createTable(ZKUnicodeString const& file) const
{
    // Directory "text/", locale "en" and file "ui.bin" give "text/en/ui.bin"; the directory brings
    // its own slash.
    ZKUnicodeString path(mDirectory);
    path.appendBytes(mLocale.getName().c_str());
    path.append(u'/');
    path.append(file);
    if (path.length() > kMaxPathLength)
    {
        path.truncate(kMaxPathLength);
    }
    // A file that does not load still yields a table, an empty one, which stays listed and is
    // tried again at a reload.
    return new (kAllocBucketUI) ZKUIStringTable(mResourceManager, path);
}

void ZKUITextLocalizer::cacheLocalizedStringsFromFile(ZKUnicodeString const& file)
{
    if (ZKUIStringTable* const table = createTable(file))
    {
        // The bare file name is kept, so that removal can match it and a reload can build the path
        // anew.
        mTables.push_back(Table{file, table});
    }
}

void ZKUITextLocalizer::removeLocalizedStringsFromFile(ZKUnicodeString const& file)
{
    for (Table& table : mTables)
    {
        if (table.file == file)
        {
            delete table.table;
            // Filling the gap with the last table changes the look-up order, which matters when
            // two tables share an id. The return below is needed because the pop invalidates the
            // running loop.
            table = mTables.back();
            mTables.pop_back();
            return;
        }
    }
}

void ZKUITextLocalizer::clearAllStringTables()
{
    for (Table const& table : mTables)
    {
        delete table.table;
    }
    mTables.clear();
}

void ZKUITextLocalizer::reloadLocalizedStrings()
{
    for (Table& table : mTables)
    {
        delete table.table;
        // The path is built from the locale's name at this moment, so a changed locale takes
        // effect here.
        table.table = createTable(table.file);
    }
    // Look-ups use the table pointers without a test, so null ones must go.
    std::erase_if(mTables, [](Table const& table) { return table.table == nullptr; });
}

bool ZKUITextLocalizer::getLocalizedString(ZKStringToken const& id, ZKUnicodeString& out) const
{
    out.clear();
    for (Table const& table : mTables)
    {
        if (table.table->getStringFromLocID(id, out))
        {
            return true;
        }
    }
    return false;
}

bool ZKUITextLocalizer::translateText(ZKUnicodeString const& in, ZKUnicodeString& out) const
{
    return translateText(in, out, 0);
}

// Appends to out without emptying it, since nested calls add to the text built so far. The result
// says that a "{" was seen, even if its token expanded to nothing.
bool ZKUITextLocalizer::translateText(ZKUnicodeString const& in, ZKUnicodeString& out, unsigned int depth) const
{
    char16_t const* const text = in.c_str();
    unsigned long const length = in.length();
    bool sawToken = false;
    unsigned long pos = 0;
    while (pos < length)
    {
        long const open = in.find(u'{', pos);
        if (open < 0)
        {
            out.append(text + pos, length - pos);
            break;
        }
        sawToken = true;
        out.append(text + pos, static_cast<unsigned long>(open) - pos);
        long const close = in.find(u'}', static_cast<unsigned long>(open) + 1);
        // An unclosed token runs to the end of the text, and pos then passes length and ends the
        // loop.
        unsigned long const end = close < 0 ? length : static_cast<unsigned long>(close);
        ZKUnicodeString token;
        // In "A{id:X}B" open is 1 and close is 6, so the token is the 4 units "id:X" and copying
        // resumes at 7.
        in.substr(token, static_cast<unsigned long>(open) + 1, end - static_cast<unsigned long>(open) - 1);
        translateSpecialToken(token, out, depth);
        pos = end + 1;
    }
    return sawToken;
}

void ZKUITextLocalizer::translateSpecialToken(ZKUnicodeString const& token, ZKUnicodeString& out,
                                              unsigned int depth) const
{
    char16_t const* const text = token.c_str();
    // The first letter alone decides, so whatever follows the n is ignored.
    if (text[0] == u'n')
    {
        out.append(u'\n');
        return;
    }
    if (token.length() < 3 || text[0] != u'i' || text[1] != u'd' || text[2] != u':')
    {
        // Other tokens vanish from the output.
        return;
    }
    if (depth >= kMaxNesting)
    {
        OSReport("A localised text nests its tokens deeper than %u levels; the deeper ones are dropped.\n",
                 kMaxNesting);
        return;
    }
    ZKString id;
    for (unsigned long i = 3; i < token.length(); ++i)
    {
        // Keeps the low byte of each unit, undoing the widening done by ZKUILocIDBuilder.
        id.append(static_cast<char>(text[i]));
    }
    // A separate string, because getLocalizedString empties its output and out already holds text.
    ZKUnicodeString found;
    if (getLocalizedString(ZKStringToken(id), found))
    {
        translateText(found, out, depth + 1);
    }
}

void ZKUITextLocalizer::cacheFromConfigResource(ZKUMessage const& message)
{
    if (!message.isPropertyMapMessage())
    {
        // The cast below is valid only for a property map message.
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const payload = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    ZKUResourceName const* const name =
        payload ? payload->getPropertyPointerConst<ZKUResourceName>(kGUILocalizedTextResourceToken) : nullptr;
    if (name == nullptr)
    {
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const config =
        mResourceManager.loadTypedConst<IZKPropertyMap>(*name, true, kResourceTypePMap);
    if (!config)
    {
        OSReport("The localised-text configuration %s does not load; no string tables are added.\n",
                 ZKUIStringTable::asciiName(name->getStr()).c_str());
        return;
    }
    ZKUILocalizerInitializer(*this).addStringTables(config);
}

void ZKUITextLocalizer::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKUIMessageVals::CacheLocalizedStringsFromFile)
    {
        cacheFromConfigResource(message);
    }
    else if (message.getTypeId() == ZKUIMessageVals::ReloadLocalizedStrings)
    {
        reloadLocalizedStrings();
    }
}
