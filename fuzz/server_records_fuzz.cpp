// The content server's catalogue document: read, turned into content records, and written back,
// which must read again as the same document.

#include <string_view>

#include "content/sync/server_records.h"
#include "fuzz_support.h"

template <typename List>
void Convert(const List& list) {
    for (auto& item : list) item.GetData();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = ApplicationData::Read(text);
    if (!document) return 0;
    Convert(document->quizList);
    Convert(document->misteryBoxList);
    Convert(document->hiddenObjectList);
    std::string dumped = document->Dump();
    auto again = ApplicationData::Read(dumped);
    if (!again || again->Dump() != dumped) __builtin_trap();
    return 0;
}
