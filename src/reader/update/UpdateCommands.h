// Keeping the reader up to date: ten seconds after the book is made, the flag file may ask for
// the outside update program; "程序升级" shows the update dialog.
#pragma once

#include "core/ports/Clock.h"
#include "reader/update/TForm1.h"
#include "widgets/Command.h"

#include <memory>

namespace pageloom {

class UpdateCommands {
public:
    // Starts the ten-second timer. `window` and `clock` must outlive the commands; `dataDir`
    // holds the folder "update".
    UpdateCommands(BookWindow& window, Clock& clock, const std::string& dataDir,
                   UpdateServices services);

    Command* N13; // "程序升级": shows the dialog, modeless
    // The dialog, made when first shown: its text boxes lay out in the dialogs' face, which the
    // book does not use.
    reader::TForm1* Form1 = nullptr;

    // "程序升级": makes the dialog the first time, then shows it.
    void N13Click();

    // The start-up check: starts "update/update" from the program folder when the flag asks
    // for it; a flag that cannot be read is reported. Runs once.
    void Timer1Timer();

private:
    BookWindow& window_;
    UpdateFiles files_;
    std::string appDir_;
    ProgramStarter start_;
    UpdateServices services_; // handed to the dialog when it is made
    std::unique_ptr<Timer> Timer1;
};

} // namespace pageloom
