// The message a starting reader hands to the running one, read from the input as it stands and
// again one byte at a time.
//
// Both readings end alike; a message taken is one the sender could have written, byte for
// byte (EncodeHandOver of its paths), with paths a sender may send.
#include "FuzzSupport.h"
#include "reader/engine/instance/HandOverMessage.h"

using namespace pageloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    HandOverDecoder whole;
    whole.Feed(input);

    HandOverDecoder piecewise;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const HandOverDecoder::State state = piecewise.Feed(input.substr(i, 1));
        FUZZ_CHECK(state != HandOverDecoder::State::Complete || i + 1 == input.size() ||
                       piecewise.Feed(input.substr(i + 1)) == HandOverDecoder::State::Refused,
                   "nothing may follow a whole message");
        if (state != HandOverDecoder::State::Incomplete)
            break;
    }
    FUZZ_CHECK(piecewise.Current() == whole.Current(), "the pieces make no difference");
    if (whole.Current() == HandOverDecoder::State::Complete) {
        FUZZ_CHECK(piecewise.Paths() == whole.Paths(), "the pieces make no difference");
        FUZZ_CHECK(FitsHandOver(whole.Paths()), "only paths a sender may send are taken");
        FUZZ_CHECK(EncodeHandOver(whole.Paths()) == input, "a message has one form");
    }
    return 0;
}
