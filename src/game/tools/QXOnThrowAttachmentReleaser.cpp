#include "game/tools/QXOnThrowAttachmentReleaser.h"

void QXOnThrowAttachmentReleaser::onThrow(IZKEntity&, ZKUVector3 const&) {}
