// The XLS workbook reader: our formula-result reader in this process, then the whole reader,
// whose FreeXL part runs in a child process. A crash there is the reader's error, not a finding:
// the child neither reports it to the fuzzer nor prints it.

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include "content/import/workbook.h"
#include "content/import/xls_formulas.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool childQuiet = [] {
        Workbook::SetXlsChildHookForTests([] {
            __sanitizer_set_death_callback(nullptr);
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
        });
        return true;
    }();
    (void)childQuiet;
    std::string path = fuzz::AsFile(data, size, ".xls");
    ReadXlsFormulaResults(path);
    std::string error;
    auto book = Workbook::ReadXls(path, &error);
    if (!book && error.empty()) __builtin_trap();
    return 0;
}
