/*
 * Turns resource names into names with SKU folders and back. A full name has a root SKU in front
 * and a leaf SKU just above the file, so a/b.x with us and eu is us/a/eu/b.x.
 * constructFilenameUsingSKUs builds that form for the default SKU and for the search through the
 * SKU pairs, and removeSKUsFromFilename undoes it. appendLeafSKU and extractLeafSKU handle the
 * leaf alone and accept both kinds of slash, while the others look for '/' only.
 */
#include "resource/ZKASKUManager.h"

#include "resource/IZKUResourceManager.h"

#include <string_view>

namespace
{
// No copy is made, so the view holds only until the string changes.
std::u16string_view view(ZKUnicodeString const& text)
{
    return {text.c_str(), text.length()};
}

// The last '/' or '\' before end; npos when there is none.
std::size_t lastSeparator(std::u16string_view text, std::size_t end = std::u16string_view::npos)
{
    return text.find_last_of(u"/\\", end);
}
} // namespace

ZKASKUManager::ZKASKUManager(ZKUnicodeString const& defaultSKU, StringList const& skus)
    : mDefaultSKU(defaultSKU)
{
    mDefaultSKU.toLower();
    for (ZKUnicodeString const& sku : skus)
    {
        mSKUs.push_back(sku);
        mSKUs.back().toLower();
    }
    if (mDefaultSKU.empty() && !mSKUs.empty())
    {
        mDefaultSKU = mSKUs.back();
    }
}

// The comparison is exact and the list is lower-case, so a folder with capitals does not match.
bool ZKASKUManager::isSKU(char16_t const* text, unsigned long length) const
{
    std::u16string_view const component(text, length);
    for (ZKUnicodeString const& sku : mSKUs)
    {
        if (view(sku) == component)
        {
            return true;
        }
    }
    return false;
}

void ZKASKUManager::constructFilenameUsingSKUs(ZKUnicodeString const& name, ZKUnicodeString const& root,
                                               ZKUnicodeString const& leaf, ZKUnicodeString& out) const
{
    std::u16string_view const text = view(name);
    std::size_t const slash = text.rfind(u'/');
    ZKUnicodeString result(root);
    result.append(u'/');
    if (slash != std::u16string_view::npos)
    {
        result.append(text.data(), slash);
        result.append(u'/');
    }
    result.append(leaf);
    result.append(u'/');
    // Without a folder the file starts at 0 and the two SKUs stand side by side: b.x becomes
    // us/eu/b.x.
    std::size_t const file = slash == std::u16string_view::npos ? 0 : slash + 1;
    result.append(text.data() + file, text.size() - file);
    out = result;
}

void ZKASKUManager::convertFilenameToIncludeDefaultSKUs(ZKUnicodeString& name) const
{
    ZKUnicodeString const copy(name);
    // The default SKU serves as root and as leaf: with us, a/b.x becomes us/a/us/b.x.
    constructFilenameUsingSKUs(copy, mDefaultSKU, mDefaultSKU, name);
}

bool ZKASKUManager::findFullFilenameWithSKUs(ZKUnicodeString& name, StringList const& extensions,
                                             IZKUResourceManager const& manager) const
{
    bool const hasExtension = name.find(u'.', 0) >= 0;
    ZKUnicodeString variant;
    // The first file found wins, so list order sets the priority: us and eu are tried as us/us,
    // us/eu, eu/us, eu/eu. When none exists, name stays as it came in.
    for (ZKUnicodeString const& root : mSKUs)
    {
        for (ZKUnicodeString const& leaf : mSKUs)
        {
            constructFilenameUsingSKUs(name, root, leaf, variant);
            if (manager.fileExists(variant, hasExtension, extensions))
            {
                name = variant;
                return true;
            }
        }
    }
    return false;
}

// The root goes first, then the leaf: us/a/eu/b.x becomes a/eu/b.x and then a/b.x. A name without
// SKU folders is left alone.
void ZKASKUManager::removeSKUsFromFilename(ZKUnicodeString& name) const
{
    std::u16string_view text = view(name);
    bool rootRemoved = false;
    std::size_t const first = text.find(u'/');
    if (first != std::u16string_view::npos && isSKU(text.data(), first))
    {
        text.remove_prefix(first + 1);
        rootRemoved = true;
    }

    // The leaf folder is the one just above the file. Once the root is gone it may be the first
    // folder left (a file directly under root/leaf), which must go too for the result to be the
    // resource name again.
    std::size_t const last = text.rfind(u'/');
    // At 0 no folder name stands above the file, and last - 1 would wrap.
    if (last != std::u16string_view::npos && last > 0)
    {
        std::size_t const before = text.rfind(u'/', last - 1);
        bool const hasFolderBefore = before != std::u16string_view::npos;
        std::size_t const start = hasFolderBefore ? before + 1 : 0;
        if ((hasFolderBefore || rootRemoved) && start < last && isSKU(text.data() + start, last - start))
        {
            // The text points into name, so the result is built apart before name is overwritten.
            ZKUnicodeString result(text.data(), hasFolderBefore ? before : 0);
            // After a remaining folder the slash before the file is kept as the joint; with no
            // folder left it goes too, so eu/b.x gives b.x.
            std::size_t const rest = hasFolderBefore ? last : last + 1;
            result.append(text.data() + rest, text.size() - rest);
            name = result;
            return;
        }
    }
    if (rootRemoved)
    {
        ZKUnicodeString const result(text.data(), text.size());
        name = result;
    }
}

void ZKASKUManager::appendLeafSKU(ZKUnicodeString& name, ZKUnicodeString const& leaf) const
{
    std::u16string_view const text = view(name);
    std::size_t const separator = lastSeparator(text);
    if (separator == std::u16string_view::npos)
    {
        return;
    }
    // The leaf goes in right before the last separator and no other is added: a/b.x with /eu
    // becomes a/eu/b.x.
    ZKUnicodeString result(text.data(), separator);
    result.append(leaf);
    result.append(text.data() + separator, text.size() - separator);
    name = result;
}

void ZKASKUManager::extractLeafSKU(ZKUnicodeString const& name, ZKUnicodeString& leaf) const
{
    std::u16string_view const text = view(name);
    std::size_t const last = lastSeparator(text);
    if (last == std::u16string_view::npos || last == 0)
    {
        leaf = u"";
        return;
    }
    // The search includes the position it is given, so last - 1 leaves out the separator already
    // found. In a/eu/b.x the two are at 4 and 1, which gives eu.
    std::size_t const before = lastSeparator(text, last - 1);
    if (before == std::u16string_view::npos)
    {
        leaf = u"";
        return;
    }
    leaf.set(text.data() + before + 1, last - before - 1);
}
