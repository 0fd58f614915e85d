// The OK/Cancel row of the programs' dialogs: "确定" (the default button) and "取消" in the
// order the desktop puts them.
#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;

namespace pageloom {

// A button row owned by `dialog`; place it in the dialog's layout. "取消" rejects the dialog;
// "确定" runs `onOk`, or accepts the dialog when there is none.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, std::function<void()> onOk = {});

} // namespace pageloom
