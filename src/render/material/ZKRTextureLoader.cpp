/*
 * Turns an opened resource file into a texture resource. The name's extension picks the path:
 * animated descriptions go to mAnimatedLoader, while other files are read whole into a
 * RALTextureSourceInfo and decoded by the run-length loader or by the loader the device made at
 * construction. A decoded device texture is wrapped in a ZKRTexture that carries the name and the
 * texture info.
 */
#include "render/material/ZKRTextureLoader.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALTexture.h"
#include "render/device/IRALTextureLoader.h"
#include "render/device/RALTextureSourceInfo.h"
#include "render/material/ZKRAnimatedTexture.h"
#include "render/material/ZKRTexture.h"

#include "console/OS.h"

#include <string_view>

namespace
{
constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

// The text after the name's last ".", empty without one; compared exactly, letter case included.
std::u16string_view extensionOf(ZKUResourceName const& name)
{
    // Nothing is copied: the result is a view into the name's characters, usable only while the
    // name lives. "a.b.tpl" gives "tpl" and "stone." gives an empty view.
    std::u16string_view const text(name.getStr().c_str(), name.getStr().length());
    std::size_t const dot = text.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : text.substr(dot + 1);
}
} // namespace

ZKRTextureLoader::ZKRTextureLoader(IRALDevice& device, ISALMemoryAllocator& allocator)
    : ZKUResourceLoader(kAllocBucket), mpDeviceLoader(device.createTextureLoader()), mRunLengthLoader(device),
      mDevice(device), mAllocator(allocator), mMissing(device)
{
    addSupportedExtension(u"rlet");
    addSupportedExtension(u"tpl");
}

// Defined here because the header only forward-declares IRALTextureLoader, and the unique_ptr
// needs the complete type to delete it.
ZKRTextureLoader::~ZKRTextureLoader() = default;

ZKURefCountedConstPtr<IZKUResource> ZKRTextureLoader::load(ZKUResourceName const& name,
                                                           IZKUSynchronousFile& file, IZKUResourceFactory&,
                                                           IZKUResourceManager const& manager,
                                                           eAllocBucket bucket) const
{
    std::u16string_view const extension = extensionOf(name);
    if (extension == u"zkat")
    {
        return loadAnimated(name, file, manager);
    }
    return loadFile(name, file, extension == u"rlet", bucket);
}

ZKURefCountedConstPtr<IZKUResource> ZKRTextureLoader::loadAnimated(ZKUResourceName const& name,
                                                                   IZKUSynchronousFile& file,
                                                                   IZKUResourceManager const& manager) const
{
    ZKURefCountedPtr<ZKRAnimatedTexture> const texture = mAnimatedLoader.load(name, file, manager);
    // A null result passes through unchanged; only a texture that was loaded but has no frames
    // gets the placeholder.
    if (texture && texture->getNumFrames() == 0)
    {
        texture->setPlaceholder(mMissing.getTexture());
    }
    return texture;
}

ZKURefCountedConstPtr<IZKUResource> ZKRTextureLoader::loadFile(ZKUResourceName const& name,
                                                               IZKUSynchronousFile& file, bool runLength,
                                                               eAllocBucket bucket) const
{
    unsigned int const size = file.size();
    ZKURefCountedPtr<RALTextureSourceInfo> source(new (bucket) RALTextureSourceInfo(mAllocator, size));
    // An empty file may come without a buffer and still passes this test, so its fate is left to
    // the loader. For any other size a missing buffer or a short read ends the load, and the
    // counted pointer releases the source.
    if (!source || (size != 0 && source->getTextureSource() == nullptr) ||
        file.read(source->getTextureSource(), size) != size)
    {
        return nullptr;
    }
    RALTextureInfo info;
    info.name = name.getToken();
    // createTextureLoader may have given no loader, hence the null test on the next line.
    IRALTextureLoader* const loader = runLength ? &mRunLengthLoader : mpDeviceLoader.get();
    IRALTexture* const texture = loader != nullptr ? loader->load(source, info) : nullptr;
    if (texture == nullptr)
    {
        // Only run-length failures are logged; the device path returns null silently.
        if (runLength)
        {
            ZKString text;
            text.convert(name.getStr().c_str());
            OSReport("The run-length texture %s is not loaded.\n", text.c_str());
        }
        return nullptr;
    }
    auto* const loaded = new (bucket) ZKRTexture(name, info, texture);
    if (loaded == nullptr)
    {
        // Without the wrapper nothing else here holds the device texture, so it is deleted before
        // null is returned.
        delete texture;
    }
    return loaded;
}
