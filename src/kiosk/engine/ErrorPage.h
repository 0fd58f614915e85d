// The page the kiosk shows when the store cannot be reached: "kiosk/error.htm" in the user's
// data folder, with the style sheet "style.css" beside it. The page is built into the program
// and written again before every check, so a page someone changed or removed is back whenever
// it can be shown.
#pragma once

#include "core/files/FileError.h"

#include <string>

namespace pageloom {

// The page: 24 lines joined by CR LF (none after the last), GBK bytes, as the page declares.
std::string ErrorPageText();
// The style sheet the page links (ASCII).
std::string StyleSheetText();

class ErrorPage {
public:
    // The page below `dataFolder` (the user's data folder).
    explicit ErrorPage(const std::string& dataFolder);

    const std::string& Path() const { return page_; }
    const std::string& StyleSheetPath() const { return styleSheet_; }

    // Makes the folder when missing, writes the page (atomically, replacing what is there) and
    // the style sheet when none is there. The error names the file that could not be made.
    FileStatus Write() const;

private:
    std::string folder_;
    std::string page_;
    std::string styleSheet_;
};

} // namespace pageloom
