/*
 * Converts a run of chunks in place, optionally on several threads. Plan first walks only the
 * chunk ends to find a cut in each chunk. Each chunk then becomes the conversion of the bytes
 * carried over from earlier chunks followed by its own head up to its cut. ConvertOne handles each
 * chunk on its own, so workers share nothing but the claim counter and the progress state.
 * ConvertChunks reports finished counts through `done` and rethrows the first worker failure after
 * every thread has joined.
 */
#include "reader/engine/phrases/PhraseConversion.h"

#include "reader/engine/phrases/SeamSearch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace pageloom {
namespace {

// What one chunk becomes the conversion of: `carried` (left over by the chunks before it) and
// its first `head` bytes; nothing when it has no cut.
struct ChunkPlan {
    bool converts = false;
    std::string carried;
    std::size_t head = 0;
};

// Finds the cuts, walking only the ends of the chunks, and copies what each leaves over.
std::vector<ChunkPlan> Plan(const PhraseEngine& engine, std::span<Chunk*> chunks) {
    std::vector<ChunkPlan> plans(chunks.size());
    std::string undecided;
    std::string carry;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::string_view text = chunks[i]->Text();
        // The last chunk always cuts at its end, so no carry is left over after the loop.
        const std::size_t cut =
            i + 1 == chunks.size() ? text.size() : NextCut(engine, undecided, text);
        // With no cut, the whole chunk joins the carry and its plan keeps converts false, so
        // ConvertOne empties it.
        if (cut == std::string_view::npos) {
            carry.append(text);
            continue;
        }
        plans[i] = {true, std::move(carry), cut};
        // The tail after the cut starts the carry for the next chunk.
        carry.assign(text.substr(cut));
    }
    return plans;
}

void ConvertOne(const PhraseConverter& converter, Chunk& chunk, ChunkPlan& plan) {
    std::string converted;
    if (plan.converts) {
        const std::string_view head = chunk.Text().substr(0, plan.head);
        // With nothing carried, the head is converted directly and no concatenated copy is made.
        if (plan.carried.empty()) {
            converted = converter.Convert(head);
        } else {
            // Carried bytes come first to keep the text in order; plan.carried is consumed by this
            // append.
            plan.carried.append(head);
            converted = converter.Convert(plan.carried);
        }
    }
    // Plan copied every carried byte, so overwriting this chunk cannot disturb another chunk's
    // conversion.
    chunk = std::move(converted);
}

} // namespace

void ConvertChunks(const PhraseConverter& converter, std::span<Chunk*> chunks, unsigned jobs,
                   const std::function<void(int finished)>& done) {
    std::vector<ChunkPlan> plans = Plan(converter.engine(), chunks);
    auto report = [&](std::size_t finished) {
        if (done)
            done(static_cast<int>(finished));
    };
    // For example, jobs 8 with 3 chunks gives 3 threads, while jobs 0 or 1 runs inline.
    const std::size_t threads = std::min<std::size_t>(jobs, chunks.size());
    if (threads <= 1) {
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            ConvertOne(converter, *chunks[i], plans[i]);
            report(i + 1);
        }
        return;
    }

    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finished = 0;
    std::exception_ptr failure;
    {
        // The jthreads join when this block ends, so the failure check below sees every worker's
        // outcome.
        std::vector<std::jthread> workers;
        for (std::size_t t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                // Each worker atomically claims the next unclaimed index, so each chunk is
                // converted exactly once.
                for (std::size_t i; (i = next++) < chunks.size();) {
                    std::exception_ptr thrown;
                    // The exception is caught so it never escapes the thread, which would call
                    // std::terminate.
                    try {
                        ConvertOne(converter, *chunks[i], plans[i]);
                    } catch (...) {
                        thrown = std::current_exception();
                    }
                    {
                        const std::lock_guard lock(mutex);
                        ++finished;
                        // Only the first failure is kept.
                        if (thrown && !failure)
                            failure = thrown;
                    }
                    changed.notify_one();
                }
            });
        }
        for (std::size_t reported = 0; reported < chunks.size();) {
            std::unique_lock lock(mutex);
            // Several completions may be folded into one report, and `done` is only ever called on
            // this thread.
            changed.wait(lock, [&] { return finished > reported; });
            reported = finished;
            lock.unlock();
            report(reported);
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace pageloom
