// Reads the bytes as lines of URLs, as a movie names its files and images, and opens each through
// the user interface's file opener (its file read to the end and sought back) and asks the image
// loader for it. The disc holds a common movie, a plain one and one texture; the image loader has
// a loader for "photo" URLs that gives a texture for any name.
#include "console/OS.h"
#include "core/message/ZKUMessageManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/FakeRALDevice.h"
#include "render/material/ZKRTexture.h"
#include "ui/IZKGUIURLImageLoader.h"
#include "ui/UITestSupport.h"
#include "ui/ZKGFxFileOpener.h"
#include "ui/ZKGFxImageCreator.h"
#include "ui/ZKGFxImageLoader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
class GFxURLFuzzPhotos : public IZKGUIURLImageLoader
{
public:
    ZKStringToken const& getType() const override { return mType; }
    ZKURefCountedPtr<ZKRTexture> loadUrl(std::vector<ZKString> const&) override
    {
        return ZKURefCountedPtr<ZKRTexture>(new ZKRTexture(ZKUResourceName(u"Photo")));
    }

private:
    ZKStringToken mType{"photo"};
};

struct GFxURLFuzzEnvironment
{
    GFxURLFuzzEnvironment()
    {
        OSStandInSetReportHandler([](char const*) {});
        IZKUMessageHandler::setMessageManager(&bus);
        settings->setProperty(kCommonFlashResourceDirectoryToken, ZKUnicodeString(u"UI/Flash/Common/"),
                              kAllocBucketGeneral);
        resources.files[u"ui/flash/common/menus/shared.zuim"] = {1, 2, 3, 4, 5};
        resources.files[u"ui/menus/main.zuim"] = {9, 8, 7};
        resources.textures[u"ui/menus/logo"] = new ZKRTexture(ZKUResourceName(u"UI/Menus/Logo"));
        images.addUrlImageLoader(new GFxURLFuzzPhotos);
    }

    ZKUMessageManager bus;
    MemoryRawResourceManager resources;
    ZKURefCountedPtr<IZKPropertyMap> settings = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    FakeRALDevice device;
    GPtr<ZKGFxImageCreator> creator =
        GPtr<ZKGFxImageCreator>::Adopt(new ZKGFxImageCreator(resources, device, *settings));
    GPtr<ZKGFxFileOpener> opener = GPtr<ZKGFxFileOpener>::Adopt(new ZKGFxFileOpener(resources, *settings, *creator));
    ZKGFxImageLoader images;
};

void openEach(GFxURLFuzzEnvironment& env, std::string const& url)
{
    env.opener->buildPath(url.c_str());
    if (GPtr<GFile> const file = GPtr<GFile>::Adopt(env.opener->OpenFile(url.c_str())))
    {
        std::uint8_t buffer[4];
        while (file->Read(buffer, sizeof(buffer)) > 0)
        {
        }
        file->Seek(0, GFile::Seek_Set);
    }
    GPtr<GImageInfoBase>::Adopt(env.images.LoadImage(url.c_str()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new GFxURLFuzzEnvironment;
    std::string const text(reinterpret_cast<char const*>(data), size);
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t const end = std::min(text.find('\n', start), text.size());
        openEach(*sEnvironment, text.substr(start, end - start));
        start = end + 1;
    }
    sEnvironment->resources.asked.clear();
    return 0;
}
