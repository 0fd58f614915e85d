#include "reader/convert/ConvertCommand.h"

#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/text/Pipeline.h"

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
    ProcessingSwitches switches;
    bool toBig5 = false;
    EncodingChoice inputEncoding = EncodingChoice::Auto;
    EncodingChoice outputEncoding = EncodingChoice::Auto;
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

// The encoding the output is written in: the input's own for Auto; UTF-16 with a mark, so that
// readers can tell its byte order; UTF-8 without one, as most programs write it.
SourceEncoding OutputEncoding(EncodingChoice choice, SourceEncoding input) {
    switch (choice) {
    case EncodingChoice::Gb18030:
        return {TextEncoding::Gb18030, false};
    case EncodingChoice::Utf8:
        return {TextEncoding::Utf8, false};
    case EncodingChoice::Utf16Le:
        return {TextEncoding::Utf16Le, true};
    case EncodingChoice::Utf16Be:
        return {TextEncoding::Utf16Be, true};
    case EncodingChoice::Auto:
        break;
    }
    return input;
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
            options.switches.BIG5 = true;
        } else if (arg == "--gb") {
            options.switches.GB = true;
        } else if (arg == "--to-big5") {
            options.toBig5 = true;
        } else if (arg == "--phrases") {
            options.switches.Phrases = true;
        } else if (arg == "--html") {
            options.switches.Html = true;
        } else if (arg == "--paragraphs") {
            options.switches.Chap = true;
        } else if ((arg == "--encoding" || arg == "--output-encoding") && i + 1 < args.size()) {
            std::optional<EncodingChoice> choice = ParseEncodingOption(arg, args[++i], err);
            if (!choice)
                return std::nullopt;
            (arg == "--encoding" ? options.inputEncoding : options.outputEncoding) = *choice;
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
    if (options.toBig5 && !(options.switches.BIG5 && options.switches.GB)) {
        err << "book: --to-big5 goes with --big5 --gb\n";
        return std::nullopt;
    }
    options.switches.AutoToGB = !options.toBig5;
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
    // The chunks are processed one by one as they are written, which gives the bytes that
    // processing them all first would, in a fraction of the memory.
    NoProgress progress;
    ChunkStore store;
    FileStatus status = OpenDocument(options->input, options->input, store, options->switches,
                                     progress, options->inputEncoding);
    Chunk piece;
    if (status)
        status = SaveChunks(
            store.ChunkCount,
            [&](int i) {
                piece = store.Raw(i);
                RepairLineBreaks(piece);
                ProcessChunk(piece, options->switches);
                return piece.Text();
            },
            options->output, progress, OutputEncoding(options->outputEncoding, store.encoding));
    if (!status) {
        err << status.error().Text() << '\n';
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace pageloom
