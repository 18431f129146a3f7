#pragma once

// Publishing: the Quiz, Missing Object and Magic Box workbooks become a folder that any static
// web server can serve as the content server: FOLDER/download (the catalogue document) and every
// picture and sound at the server path the document names ("image/cat.png",
// "sound/Quiz/en/lion.wav": the media path rule's path below Resources/).
//
// Identity and versions, so that devices download only what changed:
// - an item's id comes from the row's "Id" cell when the sheet has that column, else from the
//   mini-game, the sheet and the question itself (Quiz: its label, else its picture, else its
//   English sound; Missing Object: its two pictures; Magic Box: its picture), with "-2", "-3"...
//   for repeats within a sheet. Editing answers, categories or files keeps the id; editing what
//   identifies the question, or moving it to another sheet, makes it a new item.
// - `update_at` is kept from the folder's previous document when neither the item's texts nor the
//   bytes of its files changed, and is the publish time otherwise.
// - an item that left the workbooks stays one publish with deploy_state "0" (so a device that
//   still holds it removes it, and anyone reading the document sees it was withdrawn), then goes;
//   `prune` drops it at once.
// Every file is written whole (temporary file, then renamed); the document is written last, so a
// device syncing during a publish never reads a document that names files not yet there. Files
// the previous document named and the new one does not are removed after it.

#include <functional>
#include <string>
#include <vector>

#include "catalogue/content_records.h"
#include "content/import/xls_reader.h"

struct PublishOptions {
    // The folder that holds Resources/ (the media the workbooks name); also the application data
    // folder the import resolves names with.
    std::string appData;
    // Workbook names without extension (NAME.xls, else NAME.xlsx), each optional but not all; a
    // kind whose workbook is not named keeps its items and files as the previous publish left them.
    std::string quiz, missingObject, magicBox;
    std::string out;          // the folder to publish into (created when missing)
    bool prune = false;       // drop withdrawn items at once instead of keeping them one publish
    bool allowEmpty = false;  // allow withdrawing every published item
    // The publish time, as update_at and create_at hold it; UTC "2027-01-04T05:12:33.120Z" when empty.
    std::function<std::string()> now;
};

struct PublishWorkbook {
    MiniGame mode;
    const char* title;  // as teachers know the mini-game
    XlsImportReport report;
};

struct PublishResult {
    bool ok = false;
    std::string error;  // why nothing (or not everything) was written
    std::vector<PublishWorkbook> workbooks;
    std::vector<std::string> warnings;  // media files left out, duplicate ids
    int added = 0, changed = 0, unchanged = 0, withdrawn = 0, dropped = 0;
    int filesWritten = 0, filesRemoved = 0;
};

class Publisher {
public:
    // Reads the workbooks and publishes them into `options.out`. Nothing is written when a
    // workbook is missing or unreadable, when the previous document cannot be read, or when every
    // published item would be withdrawn without `allowEmpty`; a write that fails puts back the
    // files it replaced and removes the ones it added, leaving the previous publish whole.
    static PublishResult Publish(const PublishOptions& options);

    // The item id derived from a question (see above), before the repeat suffix.
    static std::string DerivedId(MiniGame mode, const std::string& sheet, const std::string& identity);
};
