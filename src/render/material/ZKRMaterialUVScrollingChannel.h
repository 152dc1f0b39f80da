#pragma once

class IZKRMaterial;
class IZKRMaterialParam;
class ZKUTimekeeper;

// One texture channel of a material scrolling at constant speeds: its offsets advance every frame
// and wrap into 0..1, and reach the material as the translation of its "TextureTransform" matrix.
class ZKRMaterialUVScrollingChannel
{
public:
    // Speeds that are not finite count as 0.
    ZKRMaterialUVScrollingChannel(ZKUTimekeeper const& timekeeper, IZKRMaterial const& material,
                                  unsigned int channel, float speedU, float speedV);

    // Advances by the frame's time.
    void update();
    // Writes the identity with translation (offset u, offset v, 0) into the transform parameter.
    void applyToMaterial() const;

    // x brought into 0..1: above 1 it drops by whole units down to at most 1, below 0 it rises by
    // whole units to at least 0. Not finite gives 0.
    static float unwrapTexCoord(float x);

    // Whether the offsets reach the effect: without the material's transform parameter, or with
    // one the effect does not take, they advance but move nothing.
    bool reachesTransform() const;
    float getOffsetU() const { return mOffsetU; }
    float getOffsetV() const { return mOffsetV; }

private:
    unsigned int mChannel;
    float mSpeedU;
    float mSpeedV;
    IZKRMaterialParam* mTransform;
    ZKUTimekeeper const& mTimekeeper;
    float mOffsetU = 0.0f;
    float mOffsetV = 0.0f;
};
