// Where the readers of one desktop session meet: a local socket in the user's runtime folder
// ($XDG_RUNTIME_DIR, private to the user), named after the display the readers show on.
#pragma once

#include <QString>

namespace pageloom {

// The socket of the readers on this session's display: "<runtime folder>/pageloom-<display>",
// every character of the display but letters, digits, ".", "-" and "_" made "_". The display
// is $DISPLAY on the "xcb" platform and $WAYLAND_DISPLAY on "wayland…". Empty on other
// platforms (offscreen, minimal, …), without a display or without a runtime folder: there
// every start is a reader of its own.
QString ReaderSocketPath(const QString& platformName);

} // namespace pageloom
