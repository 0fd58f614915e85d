#include "reader/convert/ConvertCommand.h"

#include "reader/convert/ConvertFile.h"

#include <optional>

namespace pageloom {

const char ConvertUsage[] =
    "Usage: book --save OUTPUT [--big5] [--gb] [--to-big5] [--phrases] [--html] [--paragraphs]\n"
    "                  [--encoding NAME] [--output-encoding NAME] [--] INPUT\n"
    "       book --help\n"
    "\n"
    "Reads INPUT as the reader opens a document and writes the processed text to OUTPUT.\n"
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
    "                          gb18030 (also GBK), utf-8, utf-16le or utf-16be\n"
    "  --output-encoding NAME  write OUTPUT in NAME: auto (INPUT's own encoding, with a\n"
    "                          byte-order mark when INPUT has one; the default), gb18030,\n"
    "                          utf-8 (no mark), utf-16le or utf-16be (both with a mark)\n"
    "Files ending in .rtf are read as the plain text of the document.\n";

namespace {

struct ConvertOptions {
    std::string output;
    std::string input;
    ConvertSettings settings;
    bool toBig5 = false;
};

// The choice named by the value of `option`, or a message naming the value and the names known.
std::optional<EncodingChoice> ParseEncodingOption(const std::string& option,
                                                  const std::string& value, std::ostream& err) {
    if (std::optional<EncodingChoice> choice = ParseEncodingChoice(value))
        return choice;
    err << "book: unknown encoding \"" << value << "\" for " << option << "; use";
    const char* separator = " ";
    for (EncodingChoice known : EncodingChoices) {
        err << separator << EncodingChoiceName(known);
        separator = ", ";
    }
    err << '\n';
    return std::nullopt;
}

std::optional<ConvertOptions> ParseConvertOptions(const std::vector<std::string>& args,
                                                  std::ostream& err) {
    ConvertOptions options;
    bool haveOutput = false;
    bool endOfOptions = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (endOfOptions) {
            if (!options.input.empty()) {
                err << "book: unexpected argument \"" << arg << "\"\n";
                return std::nullopt;
            }
            options.input = arg;
        } else if (arg == "--") {
            endOfOptions = true;
        } else if (arg == "--save" && i + 1 < args.size() && !haveOutput) {
            options.output = args[++i];
            haveOutput = true;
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
        } else if ((arg == "--encoding" || arg == "--output-encoding") && i + 1 < args.size()) {
            std::optional<EncodingChoice> choice = ParseEncodingOption(arg, args[++i], err);
            if (!choice)
                return std::nullopt;
            (arg == "--encoding" ? options.settings.inputEncoding
                                 : options.settings.outputEncoding) = *choice;
        } else if (arg.starts_with("--") || !options.input.empty()) {
            err << "book: unexpected argument \"" << arg << "\"\n";
            return std::nullopt;
        } else {
            options.input = arg;
        }
    }
    if (!haveOutput || options.input.empty()) {
        err << "book: --save OUTPUT and one INPUT are needed\n";
        return std::nullopt;
    }
    if (options.toBig5 && !(options.settings.switches.BIG5 && options.settings.switches.GB)) {
        err << "book: --to-big5 goes with --big5 --gb\n";
        return std::nullopt;
    }
    options.settings.switches.AutoToGB = !options.toBig5;
    return options;
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))) {
        out << ConvertUsage;
        return ExitOk;
    }
    std::optional<ConvertOptions> options = ParseConvertOptions(args, err);
    if (!options) {
        err << ConvertUsage;
        return ExitUsage;
    }
    FileStatus status = ConvertFile(options->settings, options->input, options->output);
    if (!status) {
        err << status.error().Text() << '\n';
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace pageloom
