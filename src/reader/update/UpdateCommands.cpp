/*
 * Owns the "程序升级" command, the update files and a one-shot start-up timer. The timer reads the
 * flag and may start "update/update"; the command makes the dialog the first time it is needed.
 */
#include "reader/update/UpdateCommands.h"

namespace pageloom {

UpdateCommands::UpdateCommands(BookWindow& window, Clock& clock, const std::string& dataDir,
                               UpdateServices services)
    : N13(new Command(window.Widget(), "程序升级", {}, [this] { N13Click(); })), window_(window),
      files_(dataDir), appDir_(services.appDir), start_(services.startProgram),
      services_(std::move(services)), Timer1(clock.CreateTimer([this] { Timer1Timer(); })) {
    Timer1->Start(std::chrono::seconds(10));
}

void UpdateCommands::N13Click() {
    if (!Form1)
        Form1 = new reader::TForm1(window_, files_, std::move(services_));
    Form1->show();
}

// An update program that is not installed is no error.
void UpdateCommands::Timer1Timer() {
    // The timer is stopped first, so the check runs once even when it fails.
    Timer1->Stop();
    const FileResult<bool> start = files_.ShouldStartUpdater();
    if (!start) {
        window_.ShowErrors({start.error()});
        return;
    }
    if (start.value())
        start_(appDir_ + "/update/update", {});
}

} // namespace pageloom
