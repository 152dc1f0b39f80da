/*
 * Turns an animated texture's XML into a texture object and fills it with frames fetched through
 * the resource manager. The load method parses the file, creates the texture from the root and
 * then hands the frames element to addFrames, whose requests may come back to load when a frame is
 * itself animated. The names kept in mLoading during that step let a nested call recognise a
 * cycle. Problems with the file or a cycle are reported and give null.
 */
#include "render/material/ZKRAnimatedTextureLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLNode.h"
#include "render/material/ZKRAnimatedTexture.h"
#include "resource/IZKUResourceManager.h"

#include "console/OS.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
constexpr unsigned int kDefaultCycleTime = 1000;

// Frame names are 8-bit text, each byte one wide character.
ZKUResourceName widen(ZKStringToken const& text)
{
    ZKUnicodeString name;
    for (char const* c = text.getStr().c_str(); *c != '\0'; ++c)
    {
        // Going through unsigned char keeps bytes above 127 from being sign-extended: byte 0xE9
        // becomes 0x00E9, not 0xFFE9, where char is signed.
        name.append(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
    return ZKUResourceName(name);
}

void report(ZKUResourceName const& name, char const* what)
{
    ZKString text;
    text.convert(name.getStr().c_str());
    OSReport("Animated texture %s %s.\n", text.c_str(), what);
}

void addFrames(ZKUXMLNode const& frames, ZKRAnimatedTexture& texture, IZKUResourceManager const& manager)
{
    for (ZKUXMLNode const* frame = frames.getFirstChild(); frame != nullptr; frame = frame->getNextSibling())
    {
        // The text node's name carries the text, so an element that is empty or starts with a
        // nested element names no texture and is skipped.
        ZKUXMLNode const* const text = frame->getFirstChild();
        if (text == nullptr || text->getType() != ZKUXMLNode::TEXT)
        {
            continue;
        }
        ZKURefCountedPtr<IZKRTexture> const loaded = manager.loadTyped<IZKRTexture>(
            widen(text->getName()), true, IZKRTexture::getStaticResourceType());
        if (loaded)
        {
            texture.addAnimFrame(loaded.get());
        }
    }
}
} // namespace

ZKURefCountedPtr<ZKRAnimatedTexture> ZKRAnimatedTextureLoader::load(ZKUResourceName const& name,
                                                                    IZKUSynchronousFile& file,
                                                                    IZKUResourceManager const& manager) const
{
    // Checked before the file is parsed. If a lists b and b lists a, the inner request for a gets
    // null here, addFrames skips it, and b still keeps its other frames.
    if (std::find(mLoading.begin(), mLoading.end(), name) != mLoading.end())
    {
        report(name, "is a frame of itself; that frame is left out");
        return nullptr;
    }
    ZKUXMLDocument document;
    ZKUXMLNode const* const root =
        document.parseFile(name.getStr().c_str(), file) ? document.getFirstChild() : nullptr;
    if (root == nullptr)
    {
        report(name, "is not an XML document that can be read; it is not loaded");
        return nullptr;
    }
    static ZKStringToken const sTime("time");
    static ZKStringToken const sFrames("frames");
    // Made before the frames are looked up, so a root without a frames element still yields a
    // texture, one with no frames.
    ZKURefCountedPtr<ZKRAnimatedTexture> const texture(
        new (kAllocBucket) ZKRAnimatedTexture(name, root->getAttrUInt(sTime, kDefaultCycleTime)));
    ZKUXMLNode const* const frames = root->getNamedChild(sFrames);
    if (!texture || frames == nullptr)
    {
        return texture;
    }
    // Push and pop enclose just the frame loading. Nested loads finish before the outer one goes
    // on, so pop_back removes this call's own name.
    mLoading.push_back(name);
    addFrames(*frames, *texture, manager);
    mLoading.pop_back();
    return texture;
}
