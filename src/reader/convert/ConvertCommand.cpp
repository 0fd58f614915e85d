/*
 * Turns one command line into a conversion. RunCommandLine prints the usage when there are no
 * words or when --help or -h is the only word. Otherwise ParseConvertOptions reads the words
 * through ReadConvertWords, checks how they combine, and prints the usage after any error. A
 * --phrases request is refused before any file is opened if PhrasesUnavailable gives a reason.
 * With --save-to the options become a LibraryRequest for RunSaveTo; otherwise ConvertFile converts
 * the one INPUT to OUTPUT. The exit status separates usage errors (2) from file errors (1).
 */
#include "reader/convert/ConvertCommand.h"

#include "reader/convert/ConvertFile.h"
#include "reader/convert/SaveToCommand.h"
#include "reader/engine/text/EncodingStep.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <filesystem>
#include <optional>
#include <thread>

namespace pageloom {

// Printed to out for help and to err after every parse error, so it must list exactly the switches
// that ReadConvertWords accepts.
const char ConvertUsage[] =
    "Usage: book --save OUTPUT [--big5] [--gb] [--to-big5] [--phrases] [--html] [--paragraphs]\n"
    "                  [--encoding NAME] [--output-encoding NAME] [--] INPUT\n"
    "       book --save-to DIR [switches as above] [--force] [--all-files] [--jobs N]\n"
    "                  [--] INPUT...\n"
    "       book --help\n"
    "       book [--new-window] [--] [FILE...]\n"
    "\n"
    "Without --save and --save-to, the reader opens each FILE in its book window. While a\n"
    "reader runs on the same display, the FILEs go to that reader instead (a start without\n"
    "FILE brings it to the front) and the new start ends; --new-window opens a window of its\n"
    "own.\n"
    "\n"
    "Reads INPUT as the reader opens a document and writes the processed text to OUTPUT.\n"
    "With --save-to, converts each INPUT so into the existing folder DIR: a file to DIR/its\n"
    "name, the novels of a folder and all its subfolders (.txt, .htm, .rtf and the other\n"
    "texts the reader opens) to the same paths below DIR. Each file is converted once, DIR\n"
    "itself is never read, and a line per file (a progress line on a terminal) and a summary\n"
    "go to standard error.\n"
    "After \"--\" a word is INPUT even when it begins with \"-\".\n"
    "  --big5        convert BIG5 to GB\n"
    "  --gb          convert GB to BIG5\n"
    "                (both: detect each chunk's encoding and convert it toward GB)\n"
    "  --to-big5     with --big5 --gb, convert toward BIG5 instead\n"
    "  --phrases     convert between GB and BIG5 by phrase (as OpenCC's s2tw and tw2s do),\n"
    "                not character by character\n"
    "  --html        turn HTML into text (always on for .htm and .html files)\n"
    "  --paragraphs  join broken lines into indented paragraphs\n"
    "  --encoding NAME         read INPUT in NAME: auto (told from its bytes, the default),\n"
    "                          gb18030 (also GBK), big5, utf-8, utf-16le or utf-16be; BIG5\n"
    "                          text becomes GB unless --gb (without --big5) or --to-big5\n"
    "                          asks for BIG5\n"
    "  --output-encoding NAME  write OUTPUT in NAME: auto (INPUT's own encoding, with a\n"
    "                          byte-order mark when INPUT has one; the default), gb18030\n"
    "                          or big5 (the processed text as it is), utf-8 (no mark),\n"
    "                          utf-16le or utf-16be (both with a mark)\n"
    "  --force       (--save-to) replace outputs that exist; without it they are skipped\n"
    "  --all-files   (--save-to) take every file of a folder, not only the novels\n"
    "  --jobs N      (--save-to) convert N files at once; the default is one per processor\n"
    "Files ending in .rtf are read as the plain text of the document.\n";

namespace {

// Upper bound only for a --jobs value; the default taken from the processor count is not limited
// by it.
constexpr unsigned MaxJobs = 1024;

// The raw words of one command line before their combinations are checked. toBig5 becomes
// switches.AutoToGB only in ParseConvertOptions.
struct ConvertOptions {
    std::optional<std::string> output; // --save OUTPUT
    std::optional<std::string> saveTo; // --save-to DIR
    std::vector<std::string> inputs;
    ConvertSettings settings;
    bool toBig5 = false;
    bool force = false;
    bool allFiles = false;
    // Empty unless --jobs was given, and then within 1..MaxJobs.
    std::optional<unsigned> jobs;
};

// The number of files converted at once that `value` names: decimal digits for 1..MaxJobs.
std::optional<unsigned> ParseJobs(const std::string& value) {
    // Stays 0 if from_chars fails, and 0 is rejected below as well.
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    // Every character must be a digit. "8" and "08" both give 8, "4x" stops from_chars before the
    // end, "0" and "1025" fail the range check, and a number too large for unsigned sets an error.
    if (value.empty() || value[0] == '+' || error != std::errc() ||
        end != value.data() + value.size() || jobs == 0 || jobs > MaxJobs)
        return std::nullopt;
    return jobs;
}

// The choice named by the value of `option`, or a message naming the value and the names known.
std::optional<EncodingChoice> ParseEncodingOption(const std::string& option,
                                                  const std::string& value, std::ostream& err) {
    // A known name returns at once; only an unknown one produces the message.
    if (std::optional<EncodingChoice> choice = ParseEncodingChoice(value))
        return choice;
    err << "book: unknown encoding \"" << value << "\" for " << option << "; use";
    // The first name follows "use" after a blank, and each later name follows ", ".
    const char* separator = " ";
    for (EncodingChoice known : EncodingChoices) {
        err << separator << EncodingChoiceName(known);
        separator = ", ";
    }
    err << '\n';
    return std::nullopt;
}

// The words up to "--" read as options, every other word an input.
std::optional<ConvertOptions> ReadConvertWords(const std::vector<std::string>& args,
                                               std::ostream& err) {
    ConvertOptions options;
    bool endOfOptions = false;
    // Each option that takes a value advances i past that value, so a value is never read again as
    // an option or an input.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that needs a value matches only when a word follows it. A trailing "--save" or
        // "--jobs" therefore falls through to the "--" prefix check and is reported as an
        // unexpected argument.
        const bool hasValue = i + 1 < args.size();
        // After "--", every word is an input, even one such as "--save".
        if (endOfOptions) {
            options.inputs.push_back(arg);
        } else if (arg == "--") {
            endOfOptions = true;
        } else if (arg == "--save" && hasValue && !options.output) {
            options.output = args[++i];
        } else if (arg == "--save-to" && hasValue && !options.saveTo) {
            options.saveTo = args[++i];
        } else if (arg == "--big5") {
            options.settings.switches.BIG5 = true;
        } else if (arg == "--gb") {
            options.settings.switches.GB = true;
        } else if (arg == "--to-big5") {
            options.toBig5 = true;
        } else if (arg == "--phrases") {
            options.settings.switches.Phrases = true;
        } else if (arg == "--html") {
            options.settings.switches.Html = true;
        } else if (arg == "--paragraphs") {
            options.settings.switches.Chap = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--all-files") {
            options.allFiles = true;
        } else if (arg == "--jobs" && hasValue) {
            options.jobs = ParseJobs(args[++i]);
            if (!options.jobs) {
                // args[i] is the value here, because i was advanced when the value was parsed.
                err << "book: --jobs takes a number from 1 to " << MaxJobs << ", not \"" << args[i]
                    << "\"\n";
                return std::nullopt;
            }
        } else if ((arg == "--encoding" || arg == "--output-encoding") && hasValue) {
            // The option's own name goes into the message, so the user can tell --encoding from
            // --output-encoding.
            std::optional<EncodingChoice> choice = ParseEncodingOption(arg, args[++i], err);
            if (!choice)
                return std::nullopt;
            (arg == "--encoding" ? options.settings.inputEncoding
                                 : options.settings.outputEncoding) = *choice;
        } else if (arg.starts_with("--")) {
            err << "book: unexpected argument \"" << arg << "\"\n";
            return std::nullopt;
        } else {
            options.inputs.push_back(arg);
        }
    }
    return options;
}

// The options of `args` when they make one command, else nothing and a message on `err`.
std::optional<ConvertOptions> ParseConvertOptions(const std::vector<std::string>& args,
                                                  std::ostream& err) {
    std::optional<ConvertOptions> options = ReadConvertWords(args, err);
    if (!options)
        return std::nullopt;
    // The two modes are checked first, so this message wins over any missing-input complaint.
    if (options->output && options->saveTo) {
        err << "book: --save and --save-to do not go together\n";
        return std::nullopt;
    }
    if (options->saveTo) {
        if (options->inputs.empty()) {
            err << "book: --save-to DIR and at least one INPUT are needed\n";
            return std::nullopt;
        }
        // The error_code form reports false instead of throwing, so an absent or unreadable DIR
        // gets this message. PlanLibrary asserts that DIR is a folder.
        if (std::error_code ec; !std::filesystem::is_directory(*options->saveTo, ec)) {
            err << "book: the folder \"" << *options->saveTo << "\" does not exist\n";
            return std::nullopt;
        }
    } else {
        // These flags only shape a folder conversion. With --save, or with neither mode, they are
        // a usage error.
        if (options->force || options->allFiles || options->jobs) {
            err << "book: --force, --all-files and --jobs go with --save-to\n";
            return std::nullopt;
        }
        // A missing --save and a missing INPUT share one message; "book file.txt" with no mode
        // lands here too.
        if (!options->output || options->inputs.empty()) {
            err << "book: --save OUTPUT and one INPUT are needed\n";
            return std::nullopt;
        }
        // The second input is named as the unexpected one: "--save out a b" reports "a" as
        // accepted and "b" as unexpected.
        if (options->inputs.size() > 1) {
            err << "book: unexpected argument \"" << options->inputs[1] << "\"\n";
            return std::nullopt;
        }
    }
    // --to-big5 only chooses the direction of mixed detection, so it requires both --big5 and
    // --gb.
    if (options->toBig5 && !(options->settings.switches.BIG5 && options->settings.switches.GB)) {
        err << "book: --to-big5 goes with --big5 --gb\n";
        return std::nullopt;
    }
    // Set on every accepted command: on unless --to-big5 was given.
    options->settings.switches.AutoToGB = !options->toBig5;
    return options;
}

// The request of a --save-to command line.
LibraryRequest SaveToRequest(ConvertOptions options) {
    assert(options.saveTo);
    // hardware_concurrency may return 0 when the count is unknown. max keeps it at 1 or more,
    // which ConvertLibrary asserts for jobs.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return {.dir = *options.saveTo,
            .inputs = std::move(options.inputs),
            .settings = options.settings,
            .force = options.force,
            .allFiles = options.allFiles,
            .jobs = options.jobs.value_or(processors)};
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, const Console& console) {
    // --help is recognised only as the sole word. Among other words it fails as an unexpected
    // argument.
    if (args.empty() || (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))) {
        console.out << ConvertUsage;
        return ExitOk;
    }
    std::optional<ConvertOptions> options = ParseConvertOptions(args, console.err);
    if (!options) {
        console.err << ConvertUsage;
        return ExitUsage;
    }
    // Checked before any file is read or written, so an unusable phrase conversion ends the run
    // with exit status 1 and writes no output.
    if (options->settings.switches.Phrases) {
        if (const std::optional<std::string> why = PhrasesUnavailable()) {
            console.err << *why << '\n';
            return ExitFileError;
        }
    }
    if (options->saveTo)
        return RunSaveTo(SaveToRequest(std::move(*options)), console);
    // inputs[0] exists and output is set, because ParseConvertOptions accepts a command without
    // --save-to only with --save and exactly one INPUT.
    FileStatus status = ConvertFile(options->settings, options->inputs[0], *options->output);
    if (!status) {
        console.err << status.error().Text() << '\n';
        return ExitFileError;
    }
    return ExitOk;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommandLine(args, Console{out, err});
}

} // namespace pageloom
