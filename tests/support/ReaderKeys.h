// The reader's registry keys spelled out, for tests of the layers below the reader that store
// values as the reader does.
#pragma once

namespace pageloom::testkeys {

inline constexpr char MainKey[] = "Software\\Yarrow\\PageLoom";
inline constexpr char FileKey[] = "Software\\Yarrow\\PageLoom\\File";
inline constexpr char FontKey[] = "Software\\Yarrow\\PageLoom\\Font";
inline constexpr char AlarmKey[] = "Software\\Yarrow\\PageLoom\\Alarm";
inline constexpr char LabelKey[] = "Software\\Yarrow\\PageLoom\\Label";

} // namespace pageloom::testkeys
