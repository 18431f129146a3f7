// The second process of the stored-catalogue round trip: reads the catalogue stored in a settings
// store file and writes its JSON text to a file.
//   stored_catalogue_reader STORE OUT

#include <fstream>

#include "catalogue/local_catalogue.h"
#include "catalogue/record_json.h"
#include "platform/prefs.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (!Prefs::Open(argv[1])) return 1;
    std::ofstream out(argv[2], std::ios::binary);
    out << WriteGameData(LocalCatalogue::GetLocalData());
    Prefs::Close();
    return out ? 0 : 1;
}
