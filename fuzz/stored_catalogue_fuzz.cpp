// The stored catalogue (and the packaged one, which shares its reader): read, and the stored form
// written back, which must read again as the same text.

#include <string_view>

#include "catalogue/record_json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadInternalData(text);
    auto catalogue = ReadGameData(text);
    if (!catalogue) return 0;
    std::string written = WriteGameData(*catalogue);
    auto again = ReadGameData(written);
    if (!again || WriteGameData(*again) != written) __builtin_trap();
    return 0;
}
