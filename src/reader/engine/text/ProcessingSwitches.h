// The processing switches of the "文件处理" menu and the automatic direction.
#pragma once

namespace pageloom {

struct ProcessingSwitches {
    bool BIG5 = false;      // "处理BIG5码文件标志": BIG5 to GB
    bool GB = false;        // "处理GB码文件标志": GB to BIG5
    bool Html = false;      // "处理HTML文件标志"
    bool Chap = false;      // "智能分段标志"
    bool HangD = false;     // "行距加倍标志": double line spacing
    bool UnderLine = false; // "下划线标志"
    bool Phrases = false;   // "按词语转换标志": BIG5/GB conversions by phrase, not by character
    bool AutoToGB = true; // "自动转换为GB/BIG5码": with both encoding switches on, toward GB
};

} // namespace pageloom
