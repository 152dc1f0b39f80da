#pragma once

// Where the processor skinner writes its float vertices: channel k of vertex v starts at float
// k x channelOffset + v x stride. Channel 0 holds positions (three floats), 1 normals (three),
// 2 the texture-coordinate sets (two floats each).
struct ZKRFastOutputFormat
{
    float const* pData = nullptr;
    unsigned int stride = 0;
    unsigned int channelOffset = 0;
    unsigned int numTexCoordSets = 0;
    // Vertices the data holds; readers skip anything past them.
    unsigned int vertexCount = 0;
};
