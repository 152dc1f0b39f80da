#pragma once

// The shading quality the engine asks of an effect; higher is finer.
enum eFXQuality : unsigned int
{
};
