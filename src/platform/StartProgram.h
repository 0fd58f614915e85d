// Starting other programs without waiting for them: the desktop's cache tools now, the
// bookshelf and the bookstore later.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pageloom {

// Starts `program` (a path, or a name looked up on PATH) with `args`, each handed over as one
// argument exactly as it is (no shell reads them), standard input, output and error on the null
// device, in a session of its own, and returns as soon as it runs, never waiting for it to end;
// it outlives the caller and leaves no zombie. True when it was started; false when it is not
// installed or could not be run.
bool StartDetached(const std::string& program, const std::vector<std::string>& args);

// How a caller starts other programs: StartDetached in the programs, a recorder in tests.
using ProgramStarter =
    std::function<bool(const std::string& program, const std::vector<std::string>& args)>;

} // namespace pageloom
