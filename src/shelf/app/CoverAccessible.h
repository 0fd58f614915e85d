// The covers as assistive technology sees them: a button whose press does what a double click
// does (change the picture), named by the shelf (`setAccessibleName`).
#pragma once

#include "widgets/ClickArea.h"

namespace pageloom {

// Makes `cover` a button to assistive technology from now on: its press action runs the
// cover's `onDoubleClick`.
void MakeCoverAccessible(ClickArea* cover);

} // namespace pageloom
