// The XLSX workbook reader (libzip, pugixml and our part and cell parsing) on any bytes.

#include "content/import/workbook.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    auto book = Workbook::ReadXlsx(fuzz::AsFile(data, size, ".xlsx"), &error);
    if (!book && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
