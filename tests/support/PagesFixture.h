// Engine tests of pages: a Pagination measured by ScriptedHost over a ChunkStore the test
// loads. 16 px lines: four lines measure 64 px, so 160 px hold 10 lines; 84 px wide pages hold
// 10 single-byte characters.
#pragma once

#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/pages/Pagination.h"

#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pageloom {

class PagesFixture : public testing::Test {
protected:
    PagesFixture() { pages.SetPageArea(80 + Pagination::MemoInset, 160); }
    // The document of `chunks` (processed text, chunk 1 first), paginated.
    void Load(std::vector<std::string> chunks) {
        store.ChunkCount = static_cast<int>(chunks.size());
        for (int i = 1; i <= store.ChunkCount; ++i)
            store.Processed(i) = chunks[i - 1];
        pages.ResetLineWalk();
        pages.Paginate(store, false);
    }

    ScriptedHost host;
    ChunkStore store;
    Pagination pages{host, host};
};

} // namespace pageloom
