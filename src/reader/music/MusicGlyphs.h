// The music window's button pictures, drawn in code so that they stay sharp at every scale.
#pragma once

#include <QIcon>

namespace pageloom {

enum class MusicGlyph { Play, Pause, Stop, Open, Previous, Next, Repeat, Hide };

// The picture of `glyph`, `size` pixels square, in dark blue on a transparent ground.
QIcon MusicIcon(MusicGlyph glyph, int size);

} // namespace pageloom
