// The processing pipeline that turns the raw chunks into the processed chunks. Each step
// that acts shows the progress window, one step per chunk, with its own caption.
#pragma once

#include "core/ChunkStore.h"
#include "core/Host.h"
#include "core/ProcessingSwitches.h"

namespace pageloom {

// Repairs the line breaks of raw chunks 1..ChunkCount ("处理文本").
void Init_Text(ChunkStore& store, Host& host);

// Encoding step: at most one of the three acts, by the two encoding switches.
void Init_BIG5(ChunkStore& store, const ProcessingSwitches& switches, Host& host);
void Init_GB(ChunkStore& store, const ProcessingSwitches& switches, Host& host);
void Init_AutoGB(ChunkStore& store, const ProcessingSwitches& switches, Host& host);
// HTML to text and smart paragraphs, each when its switch is on.
void Init_Html(ChunkStore& store, const ProcessingSwitches& switches, Host& host);
void Init_Chap(ChunkStore& store, const ProcessingSwitches& switches, Host& host);

// Copies the raw chunks into the processed bank and runs the steps above in order.
void Init_Page_Do(ChunkStore& store, const ProcessingSwitches& switches, Host& host);

} // namespace pageloom
