/*
 * Sorts a camera map by two interned texts: one picks the type number, the other tells whether the
 * camera is embedded. Unknown texts are reported and fall back to a plain camera, so construction
 * goes on either way.
 */
#include "game/camera/QXCameraDescriptionTag.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKStringToken.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
// The texts a tag tells apart, interned on the first tag.
struct QXCameraDescriptionTagTexts
{
    ZKStringToken cameraDesc{"CameraDesc"};
    ZKStringToken embeddedCameraDesc{"EmbeddedCameraDesc"};
    // The order sets the type numbers, from 2 at index 0 to 6 at index 4; a text put in between
    // would renumber those after it.
    ZKStringToken types[5] = {ZKStringToken("ZooOverview"), ZKStringToken("StageView"),
                              ZKStringToken("Transition"), ZKStringToken("AnimalEditor"),
                              ZKStringToken("MagicMoment")};
    ZKStringToken firstPerson{"FirstPerson"};
    ZKStringToken none{"None"};
};

QXCameraDescriptionTagTexts const& cameraDescriptionTagTexts()
{
    // Built on the first call, not at program start, and shared by all later tags.
    static QXCameraDescriptionTagTexts const sTexts;
    return sTexts;
}

// The first game camera type of the table.
constexpr int kQXCameraDescriptionTagFirstType = 2;
} // namespace

QXCameraDescriptionTag::QXCameraDescriptionTag(IZKPropertyMap const& map, IZKErrorHandler& errors)
{
    QXCameraDescriptionTagTexts const& texts = cameraDescriptionTagTexts();
    ZKStringToken const* typeText = map.getPropertyPointerConst<ZKStringToken>(kTypeToken);
    ZKStringToken const* cameraType = map.getPropertyPointerConst<ZKStringToken>(kCameraTypeToken);
    // Leaves with the defaults: nothing is reported and the id is not read.
    if (typeText == nullptr || cameraType == nullptr)
    {
        return;
    }
    // The plain texts also leave the type at 0, so this flag keeps them from being reported as
    // unknown.
    bool const plain = *typeText == texts.firstPerson || *typeText == texts.none;
    for (int index = 0; index < 5; ++index)
    {
        // "Transition" at index 2 gives 2 + 2 = 4; without a match the type stays 0.
        type = *typeText == texts.types[index] ? kQXCameraDescriptionTagFirstType + index : type;
    }
    ZKString text;
    if (type == 0 && !plain)
    {
        text.printf("Camera \"Type\" \"%s\" is unknown; the camera is taken as a plain one.",
                    typeText->getStr().c_str());
        errors.report(text.c_str());
    }
    embedded = *cameraType == texts.embeddedCameraDesc;
    if (!embedded && !(*cameraType == texts.cameraDesc))
    {
        text.printf("Camera \"CameraType\" \"%s\" is unknown; the camera is taken as a plain one.",
                    cameraType->getStr().c_str());
        errors.report(text.c_str());
        // Overrides a type found above: "StageView" with an unknown "CameraType" ends as 0, not 3.
        // The id is still read afterwards.
        type = 0;
    }
    GetProperty(map, kGameCameraIDToken, id);
}
