/*
 * Turns XLSX and XLS files into the same in-memory workbook of text cells. The XLSX path opens the
 * archive, follows its relationships to the workbook part, loads the shared strings and then
 * parses the worksheets against them. The XLS path forks a child that reads the file through
 * FreeXL, merges in cached formula results and sends the workbook back over a pipe for the parent
 * to decode. Failures travel as exceptions until Guarded turns them into an empty result and a
 * message. Both paths deliver rows and cells in ascending order, which the binary-search lookups
 * near the end depend on.
 */
#include "content/import/workbook.h"

#include <fcntl.h>
#include <freexl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>

#include "catalogue/string_util.h"
#include "content/import/xls_formulas.h"

namespace {

// The largest part of a workbook we inflate: far above any real sheet, far below what a crafted
// archive could claim.
constexpr zip_uint64_t kMaxPartBytes = 256ull << 20;
constexpr int kMaxColumns = 16384;  // XFD, the last column spreadsheets allow
constexpr int kMaxRows = 1048576;
// BIFF8 (XLS) rows and columns are 16 and 8 bits wide: a sheet that claims more holds no more.
constexpr unsigned kMaxXlsRows = 65536;
constexpr unsigned short kMaxXlsColumns = 256;

// Carries a reason meant for the caller: Guarded copies what() into the caller's error string, and
// in the XLS child the same text goes over the pipe first.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// WorkbookRow::Text returns a reference, so its answer for an absent column must be an object that
// outlives the call.
const std::string kEmpty;

// ---- XLSX ----------------------------------------------------------------------------------

class ZipArchive {
public:
    explicit ZipArchive(const std::string& path) {
        int code = 0;
        zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
        if (!zip_) {
            // zip_open gives only a number here because there is no archive to ask. The text
            // belongs to the temporary zip_error_t, so it is copied before zip_error_fini releases
            // it.
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            std::string message = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw ReadError("not an XLSX workbook (" + message + ")");
        }
    }
    // Discarding closes the archive without writing anything back. The destructor does not run
    // when the constructor throws, so it sees only an opened archive.
    ~ZipArchive() { zip_discard(zip_); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The whole part, or nothing when the archive has no such part.
    std::optional<std::string> Read(const std::string& name) const {
        zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
        // The exact name wins; the search that ignores case is a fallback for archives whose
        // relationships and entry names differ in capitals.
        if (index < 0) index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0) return std::nullopt;
        zip_stat_t stat;
        // libzip marks in `valid` which fields it filled in, so the size may be used only when its
        // bit is set.
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw ReadError(name + " cannot be read");
        // The limit has to come before the buffer is made, because the buffer is sized from what
        // the archive claims.
        if (stat.size > kMaxPartBytes) throw ReadError(name + " is too large");
        zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!file) throw ReadError(name + " cannot be read (" + std::string(zip_strerror(zip_)) + ")");
        std::string bytes(stat.size, '\0');
        zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        // The error text belongs to the open entry and must be copied before zip_fclose frees it.
        std::string message = got < 0 ? zip_file_strerror(file) : "";
        zip_fclose(file);
        // Fewer bytes than the directory promised counts as damage, so callers get a whole part
        // and no zero-filled tail.
        if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size)
            throw ReadError(name + " is damaged" + (message.empty() ? "" : " (" + message + ")"));
        return bytes;
    }

private:
    zip_t* zip_ = nullptr;
};

// Element names without their namespace prefix: most writers use the default namespace, some
// ("x:row") do not.
std::string_view LocalName(const pugi::xml_node& node) {
    // The view points into the document's own memory and is valid only while that document lives.
    std::string_view name = node.name();
    auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Finds the first child element of that local name. A missing child gives an empty node, on which
// pugixml calls are harmless, so callers can chain: a worksheet without sheetData simply loops
// over no rows.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
    for (auto child : node.children())
        if (child.type() == pugi::node_element && LocalName(child) == name) return child;
    return {};
}

// Matches on the suffix because the prefix is the writer's choice. The colon in ":id" matters: it
// finds "r:id" but passes over "sheetId" on the same element.
pugi::xml_attribute AttributeEndingIn(const pugi::xml_node& node, std::string_view suffix) {
    for (auto attribute : node.attributes()) {
        std::string_view name = attribute.name();
        if (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix) return attribute;
    }
    return {};
}

// load_buffer works on its own copy of the bytes, so the returned document does not depend on
// `bytes`. Nodes taken from it do depend on the document, which callers therefore keep in a local
// variable.
pugi::xml_document ParsePart(const std::string& bytes, const std::string& name) {
    pugi::xml_document doc;
    // Whitespace-only texts are values ("<t xml:space="preserve"> </t>").
    auto result = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) throw ReadError(name + " is not valid XML (" + result.description() + ")");
    return doc;
}

// Spreadsheet texts escape characters XML cannot hold as "_xHHHH_" (a line feed is "_x000A_").
std::string DecodeEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, so i + 6 must still be inside the text. Anything that
        // only resembles one, such as "_x00G0_", falls through and is copied as it stands.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            unsigned code = 0;
            auto [end, ec] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            // All four digits must be consumed: from_chars stops without an error at the first
            // character that is not hexadecimal.
            if (ec == std::errc{} && end == text.data() + i + 6) {
                out += StringUtil::FromCodePoints(std::u32string(1, static_cast<char32_t>(code)));
                // Skips to the closing underscore, and the loop's own step passes it. For
                // "_x000A_" at position 0, i becomes 6 and then 7.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a string item (<si> or <is>): plain <t>, or rich-text runs; phonetic runs are
// reading aids, not part of the text.
std::string StringItemText(const pugi::xml_node& item) {
    std::string text;
    for (auto child : item.children()) {
        if (child.type() != pugi::node_element) continue;
        auto name = LocalName(child);
        if (name == "t") {
            text += child.child_value();
        } else if (name == "r") {
            if (auto t = Child(child, "t")) text += t.child_value();
        }
    }
    // Decoding runs once over the joined runs, so an escape split between two runs is still
    // recognised.
    return DecodeEscapes(text);
}

// "C12" → column 2, row 11; false when it is not a cell reference inside the sheet's limits.
bool ParseReference(std::string_view ref, int& column, int& row) {
    size_t i = 0;
    long c = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        // Letters are digits in base 26 that run from 1 to 26, with no zero: "AA" is 1 * 26 + 1 =
        // 27, which becomes column 26. Setting bit 0x20 turns a capital into its small letter.
        c = c * 26 + ((ref[i] | 0x20) - 'a' + 1);
        // Checked after each letter, so a long run of letters is refused before the number can
        // overflow. "XFD" gives exactly 16384 and passes.
        if (c > kMaxColumns) return false;
        ++i;
    }
    // Refuses a reference without letters or without a row number.
    if (i == 0 || i == ref.size()) return false;
    long r = 0;
    auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
    // The digits must reach the end of the text, which rejects "C12x". from_chars accepts a minus
    // sign for a signed type, so the lower bound is needed as well. The outputs are written only
    // once everything has passed.
    if (ec != std::errc{} || end != ref.data() + ref.size() || r < 1 || r > kMaxRows) return false;
    column = static_cast<int>(c - 1);
    row = static_cast<int>(r - 1);
    return true;
}

// Resolves a relationship target against the folder of the part that names it.
std::string ResolveTarget(const std::string& baseFolder, std::string_view target) {
    // A leading slash makes the target start at the archive root; otherwise it is appended to the
    // folder, which ends in a slash or is empty. From "xl/", the target "worksheets/sheet1.xml"
    // gives "xl/worksheets/sheet1.xml" and "../a.xml" gives "a.xml".
    std::string joined =
        !target.empty() && target[0] == '/' ? std::string(target.substr(1)) : baseFolder + std::string(target);
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t slash = joined.find('/', start);
        if (slash == std::string::npos) slash = joined.size();
        std::string part = joined.substr(start, slash - start);
        if (part == "..") {
            // A ".." at the root is dropped, so the result cannot climb above the archive.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (auto& part : parts) out += (out.empty() ? "" : "/") + part;
    return out;
}

// One link from a part to another. `target` already holds a resolved archive name, so it can go
// straight to ZipArchive::Read.
struct Relationship {
    std::string id, type, target;

    // Relationship kinds are URIs that differ between the transitional and strict forms; their
    // last segment names the kind ("worksheet", "sharedStrings").
    std::string_view Kind() const {
        std::string_view t = type;
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole type is the
        // kind.
        return t.substr(t.rfind('/') + 1);
    }
};

// The relationships of a part, targets resolved to part names.
std::vector<Relationship> ReadRelationships(const ZipArchive& zip, const std::string& partName) {
    // The same wrap to 0 serves names without a folder. The empty name stands for the package
    // itself and gives "_rels/.rels", while "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
    std::string folder = partName.substr(0, partName.rfind('/') + 1);
    std::string relsName = folder + "_rels/" + partName.substr(folder.size()) + ".rels";
    std::vector<Relationship> out;
    auto bytes = zip.Read(relsName);
    // A part without a relationships file has no relationships; that is not an error.
    if (!bytes) return out;
    auto doc = ParsePart(*bytes, relsName);
    for (auto rel : doc.document_element().children()) {
        if (LocalName(rel) != "Relationship") continue;
        // External targets point outside the archive, so there is no part to resolve or read.
        if (std::string_view(rel.attribute("TargetMode").value()) == "External") continue;
        out.push_back({rel.attribute("Id").value(), rel.attribute("Type").value(),
                       ResolveTarget(folder, rel.attribute("Target").value())});
    }
    return out;
}

// Turns one cell into text according to its "t" attribute. `hasValue` separates a cell that holds
// the empty text from one that holds nothing; the caller drops only the latter.
std::string CellText(const pugi::xml_node& cell, const std::vector<std::string>& shared, bool& hasValue) {
    std::string_view type = cell.attribute("t").value();
    hasValue = true;
    if (type == "inlineStr") {
        if (auto is = Child(cell, "is")) return StringItemText(is);
        hasValue = false;
        return {};
    }
    auto v = Child(cell, "v");
    if (!v) {
        hasValue = false;  // a formatted cell that was never given a value
        return {};
    }
    std::string_view value = v.child_value();
    if (type == "s") {
        size_t index = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
        // The index comes from the file and must be a complete number inside the table. A bad one
        // fails the whole read, since guessing would put the wrong text in a cell.
        if (ec != std::errc{} || end != value.data() + value.size() || index >= shared.size())
            throw ReadError("a cell names shared string " + std::string(value) + ", which the workbook lacks");
        return shared[index];
    }
    if (type == "b") return value == "1" || value == "true" ? "TRUE" : "FALSE";
    if (type == "str" || type == "e" || type == "d") return DecodeEscapes(value);
    double number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Numbers are parsed and written again so that different spellings agree: "3.0" and "3" both
    // become "3". Text that is not entirely a number, or is out of range for a double, is kept as
    // written.
    if (ec == std::errc{} && end == value.data() + value.size()) return ShortestNumberText(number);
    return std::string(value);
}

WorkbookSheet ReadWorksheet(const std::string& bytes, const std::string& partName,
                            const std::vector<std::string>& shared) {
    WorkbookSheet sheet;
    auto doc = ParsePart(bytes, partName);
    auto data = Child(doc.document_element(), "sheetData");
    // Row and cell numbers are optional in the file. A row or cell without one follows its
    // predecessor, and these counters hold that next position.
    int nextRow = 0;
    bool sorted = true;
    for (auto rowNode : data.children()) {
        if (rowNode.type() != pugi::node_element || LocalName(rowNode) != "row") continue;
        WorkbookRow row;
        row.index = nextRow;
        if (auto r = rowNode.attribute("r")) {
            long index = r.as_llong(0);
            // A value that is not a number reads as 0 and is refused with the other bad rows.
            if (index < 1 || index > kMaxRows) throw ReadError(partName + ": bad row number " + r.value());
            row.index = static_cast<int>(index - 1);
        }
        int nextColumn = 0;
        bool cellsSorted = true;
        for (auto cell : rowNode.children()) {
            if (cell.type() != pugi::node_element || LocalName(cell) != "c") continue;
            int column = nextColumn, rowIndex = row.index;
            if (auto r = cell.attribute("r")) {
                // A cell must name the row that contains it; "B7" inside row 6 is treated as
                // damage.
                if (!ParseReference(r.value(), column, rowIndex) || rowIndex != row.index)
                    throw ReadError(partName + ": bad cell reference " + r.value());
            }
            // ParseReference keeps explicit columns in range, so this catches cells that were
            // numbered by counting on past the last column.
            if (column >= kMaxColumns)
                throw ReadError(partName + ": too many columns in row " + std::to_string(row.index + 1));
            // Advances before the empty-cell test, because a cell without a value still occupies
            // its column.
            nextColumn = column + 1;
            bool hasValue = false;
            std::string text = CellText(cell, shared, hasValue);
            if (!hasValue) continue;
            // Equal columns also count as unsorted. The stable sort keeps duplicates in file
            // order, so Text finds the first one.
            if (!row.cells.empty() && row.cells.back().column >= column) cellsSorted = false;
            row.cells.push_back({column, std::move(text)});
        }
        // Set before empty rows are dropped, so they still push the numbering of later rows along.
        nextRow = row.index + 1;
        if (row.cells.empty()) continue;
        if (!cellsSorted)
            std::stable_sort(row.cells.begin(), row.cells.end(), [](auto& a, auto& b) { return a.column < b.column; });
        if (!sheet.rows.empty() && sheet.rows.back().index >= row.index) sorted = false;
        sheet.rows.push_back(std::move(row));
    }
    // WorkbookSheet::Row searches by halves and needs ascending rows. Well-ordered files skip the
    // sort, and of two rows with the same index the earlier one is found.
    if (!sorted)
        std::stable_sort(sheet.rows.begin(), sheet.rows.end(), [](auto& a, auto& b) { return a.index < b.index; });
    return sheet;
}

Workbook ReadXlsxArchive(const ZipArchive& zip) {
    // The usual place, used when the package relationships do not name a workbook part.
    std::string workbookPart = "xl/workbook.xml";
    for (auto& rel : ReadRelationships(zip, ""))
        if (rel.Kind() == "officeDocument") workbookPart = rel.target;
    auto workbookBytes = zip.Read(workbookPart);
    if (!workbookBytes) throw ReadError("not an XLSX workbook (no " + workbookPart + ")");

    auto rels = ReadRelationships(zip, workbookPart);
    // Must be filled before the worksheets are read, because their cells refer to these texts by
    // position. Empty items are added too, or later positions would shift.
    std::vector<std::string> shared;
    for (auto& rel : rels) {
        if (rel.Kind() != "sharedStrings") continue;
        if (auto bytes = zip.Read(rel.target)) {
            auto doc = ParsePart(*bytes, rel.target);
            for (auto si : doc.document_element().children())
                if (si.type() == pugi::node_element && LocalName(si) == "si") shared.push_back(StringItemText(si));
        }
    }

    Workbook book;
    auto doc = ParsePart(*workbookBytes, workbookPart);
    for (auto node : Child(doc.document_element(), "sheets").children()) {
        if (node.type() != pugi::node_element || LocalName(node) != "sheet") continue;
        std::string id = AttributeEndingIn(node, ":id").value();
        // Stays without rows when no worksheet relationship matches. The sheet is still added
        // under its name, so the workbook's order and count of sheets are kept.
        WorkbookSheet sheet;
        for (auto& rel : rels) {
            // Chart sheets and dialog sheets hold no cells.
            if (rel.id != id || rel.Kind() != "worksheet") continue;
            auto bytes = zip.Read(rel.target);
            if (!bytes) throw ReadError("sheet " + std::string(node.attribute("name").value()) + " is missing");
            sheet = ReadWorksheet(*bytes, rel.target, shared);
            break;
        }
        sheet.name = node.attribute("name").value();
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

// ---- XLS -----------------------------------------------------------------------------------

std::string FreeXlError(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND: return "the file cannot be opened";
        case FREEXL_INSUFFICIENT_MEMORY: return "not enough memory";
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE: return "not an XLS workbook";
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "no workbook inside the file (not an Excel 97 or later file?)";
        case FREEXL_CRAFTED_FILE: return "a damaged or crafted file";
        default: return "not an XLS workbook or a damaged one (FreeXL error " + std::to_string(code) + ")";
    }
}

// FreeXL leaks its read buffer when it gives up on a file that is not a compound document, so
// such files are turned away before it sees them.
void CheckCompoundDocument(const std::string& path) {
    static constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ReadError(FreeXlError(FREEXL_FILE_NOT_FOUND));
    unsigned char head[8] = {};
    file.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than the signature fails on the byte count.
    if (file.gcount() != sizeof head || std::memcmp(head, kSignature, sizeof head) != 0)
        throw ReadError(FreeXlError(FREEXL_INVALID_CFBF_HEADER));
}

// Owns the FreeXL handle for one read, so the file is closed however ReadXlsFile ends. get() lends
// the handle and does not pass on ownership.
class XlsHandle {
public:
    explicit XlsHandle(const std::string& path) {
        CheckCompoundDocument(path);
        if (int code = freexl_open(path.c_str(), &handle_); code != FREEXL_OK) {
            handle_ = nullptr;
            throw ReadError(FreeXlError(code));
        }
    }
    ~XlsHandle() {
        if (handle_) freexl_close(handle_);
    }
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

void Check(int code, const std::string& what) {
    if (code != FREEXL_OK) throw ReadError(what + ": " + FreeXlError(code));
}

// Returns false and leaves `text` alone when there is no cached result for the cell. The key is
// zero-based row, then column, as in the map from ReadXlsFormulaResults.
bool FormulaResult(const std::map<std::pair<int, int>, std::string>* formulas, int row, int column, std::string& text) {
    if (!formulas) return false;
    auto it = formulas->find({row, column});
    if (it == formulas->end()) return false;
    text = it->second;
    return true;
}

// Walks the grid that FreeXL reports, row by row and column by column, so cells and rows come out
// in order without a sort. Runs in the child process, called from RunXlsChild.
Workbook ReadXlsFile(const std::string& path) {
    XlsHandle xls(path);
    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw ReadError("the workbook is password-protected");
    unsigned int count = 0;
    Check(freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count), "sheet count");
    // Opens the file a second time, independently of the FreeXL handle. Results are keyed by sheet
    // name, and a file it cannot follow gives an empty map and no exception for that reason.
    XlsFormulaResults formulaResults = ReadXlsFormulaResults(path);
    Workbook book;
    for (unsigned int s = 0; s < count; ++s) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        auto index = static_cast<unsigned short>(s);
        Check(freexl_get_worksheet_name(xls.get(), index, &name), "sheet " + std::to_string(s + 1));
        sheet.name = name ? name : "";
        Check(freexl_select_active_worksheet(xls.get(), index), "sheet " + sheet.name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        Check(freexl_worksheet_dimensions(xls.get(), &rows, &columns), "sheet " + sheet.name);
        rows = std::min(rows, kMaxXlsRows);
        columns = std::min(columns, kMaxXlsColumns);
        // FreeXL gives formula cells as empty; their cached results are read apart.
        auto sheetFormulas = formulaResults.find(sheet.name);
        const auto* formulas = sheetFormulas == formulaResults.end() ? nullptr : &sheetFormulas->second;
        for (unsigned int r = 0; r < rows; ++r) {
            WorkbookRow row;
            row.index = static_cast<int>(r);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                int code = freexl_get_cell_value(xls.get(), r, c, &cell);
                // FreeXL holds no cells from here on in this row; the cells already collected are
                // kept.
                if (code == FREEXL_ILLEGAL_CELL_ROW_COL) break;
                Check(code, "sheet " + sheet.name);
                std::string text;
                switch (cell.type) {
                    case FREEXL_CELL_NULL:
                        // This `continue` moves on to the next column, so a cell with neither
                        // value nor formula result is left out. A formula whose result is the
                        // empty text is kept as a present cell.
                        if (!FormulaResult(formulas, row.index, c, text)) continue;
                        break;
                    case FREEXL_CELL_INT: text = std::to_string(cell.value.int_value); break;
                    case FREEXL_CELL_DOUBLE: text = ShortestNumberText(cell.value.double_value); break;
                    default: text = cell.value.text_value ? cell.value.text_value : "";
                }
                row.cells.push_back({c, std::move(text)});
            }
            if (!row.cells.empty()) sheet.rows.push_back(std::move(row));
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

// ---- XLS in a child process ----------------------------------------------------------------
// FreeXL crashes on some crafted files (wild reads, overlapping copies, a stack underflow in its
// text conversion). The workbook is read in a forked child and handed back over a pipe, so a
// crash costs the child and becomes an error naming the workbook.

// The child's answer: 'W' and the workbook, or 'E' and the error text. Sizes are 32-bit.
void PutU32(std::string& out, uint32_t v) {
    // Writes the lowest byte first, whatever the machine's own order: 300 becomes 2C 01 00 00.
    // AnswerReader::U32 puts the bytes together in the same order.
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}
void PutText(std::string& out, const std::string& text) {
    PutU32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// Writes the sheet count; for each sheet its name and row count; for each row its index and cell
// count; for each cell its column and text. DecodeWorkbook reads the same sequence, so the two
// must change together.
std::string EncodeWorkbook(const Workbook& book) {
    std::string out = "W";
    PutU32(out, static_cast<uint32_t>(book.sheets.size()));
    for (auto& sheet : book.sheets) {
        PutText(out, sheet.name);
        PutU32(out, static_cast<uint32_t>(sheet.rows.size()));
        for (auto& row : sheet.rows) {
            PutU32(out, static_cast<uint32_t>(row.index));
            PutU32(out, static_cast<uint32_t>(row.cells.size()));
            for (auto& cell : row.cells) {
                PutU32(out, static_cast<uint32_t>(cell.column));
                PutText(out, cell.text);
            }
        }
    }
    return out;
}

// Reads back what EncodeWorkbook wrote; every size is checked against the bytes there are.
class AnswerReader {
public:
    explicit AnswerReader(const std::string& bytes) : bytes_(bytes) {}
    uint32_t U32() {
        Need(4);
        uint32_t v = 0;
        // The cast through unsigned char stops a byte of 0x80 or more from being sign-extended
        // over the higher bits.
        for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += 4;
        return v;
    }
    std::string Text() {
        uint32_t n = U32();
        Need(n);
        std::string text = bytes_.substr(at_, n);
        at_ += n;
        return text;
    }
    // A count of items of at least `itemBytes` each, which the rest of the answer must be able to hold.
    uint32_t Count(size_t itemBytes) {
        uint32_t n = U32();
        // Bounds the count before the caller resizes a vector by it. With 20 bytes left and items
        // of 8, a count of 2 passes and 3 is refused, so a damaged count cannot cause a huge
        // allocation.
        if (n > (bytes_.size() - at_) / itemBytes) throw ReadError("the XLS reader gave a damaged answer");
        return n;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    void Need(size_t n) const {
        // at_ does not pass the end, so the subtraction cannot wrap, whereas at_ + n might. This
        // rests on an answer of at least one byte, which ReadXlsInChild checks first.
        if (n > bytes_.size() - at_) throw ReadError("the XLS reader gave a damaged answer");
    }
    // Only a reference: the answer must outlive the reader.
    const std::string& bytes_;
    size_t at_ = 1;  // after the kind
};

Workbook DecodeWorkbook(const std::string& bytes) {
    AnswerReader in(bytes);
    Workbook book;
    // The smallest sheet, row and cell each take 8 bytes: a sheet has a name length and a row
    // count, a row an index and a cell count, a cell a column and a text length.
    book.sheets.resize(in.Count(8));
    for (auto& sheet : book.sheets) {
        sheet.name = in.Text();
        sheet.rows.resize(in.Count(8));
        for (auto& row : sheet.rows) {
            row.index = static_cast<int>(in.U32());
            row.cells.resize(in.Count(8));
            for (auto& cell : row.cells) {
                cell.column = static_cast<int>(in.U32());
                cell.text = in.Text();
            }
        }
    }
    // Bytes left over mean that the writer and reader disagree about the layout.
    if (!in.AtEnd()) throw ReadError("the XLS reader gave a damaged answer");
    return book;
}

// write may accept only part of the data on a pipe, so the loop carries on from what was taken. A
// call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// One shared slot, set in the parent. fork copies it into the child, where RunXlsChild runs it.
std::function<void()>& ChildHookForTests() {
    static std::function<void()> hook;
    return hook;
}

[[noreturn]] void RunXlsChild(int fd, const std::string& path) {
    std::string answer;
    try {
        if (auto& hook = ChildHookForTests()) hook();
        answer = EncodeWorkbook(ReadXlsFile(path));
    } catch (const std::exception& e) {
        // Replaces anything already built, so the answer is wholly a workbook or wholly an error.
        // A reported error still exits with 0, because the parent reads the message only after a
        // normal end.
        answer = "E";
        answer += e.what();
    }
    // _exit: the child must not run the parent's exit handlers nor flush its buffers.
    _exit(WriteAll(fd, answer) ? 0 : 3);
}

// Describes an abnormal end in words; the empty string means that the child exited with 0.
std::string ChildEnd(int status) {
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        const char* name = strsignal(sig);
        return "the XLS reader crashed on this workbook (signal " + std::to_string(sig) + ", " +
               (name ? name : "unknown") + "): the file is damaged or crafted";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "the XLS reader failed on this workbook (exit status " + std::to_string(WEXITSTATUS(status)) +
               "): the file is damaged or crafted";
    return {};
}

Workbook ReadXlsInChild(const std::string& path) {
    int fds[2];
    // Close-on-exec keeps the pipe out of programs started meanwhile. A stray copy of the write
    // end there would hold back the end of file that the read loop waits for.
    if (pipe2(fds, O_CLOEXEC) != 0) throw ReadError(std::string("cannot start the XLS reader: ") + strerror(errno));
    pid_t pid = fork();
    if (pid < 0) {
        // Saved first, since close may overwrite errno.
        int code = errno;
        close(fds[0]);
        close(fds[1]);
        throw ReadError(std::string("cannot start the XLS reader: ") + strerror(code));
    }
    if (pid == 0) {
        close(fds[0]);
        RunXlsChild(fds[1], path);
    }
    // The parent must give up its own write end, or read would not report the end of the answer
    // after the child is gone.
    close(fds[1]);
    std::string answer;
    char buffer[64 * 1024];
    // The pipe is drained before waitpid. In the other order, a child with an answer larger than
    // the pipe's buffer would block in write while the parent waited for it to exit.
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Waiting also reaps the child, which would otherwise stay behind as a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The exit status is judged before the answer, because a child that died while writing may
    // have left a partial one.
    if (std::string end = ChildEnd(status); !end.empty()) throw ReadError(end);
    if (answer.empty()) throw ReadError("the XLS reader gave no answer");
    if (answer[0] == 'E') throw ReadError(answer.substr(1));
    if (answer[0] != 'W') throw ReadError("the XLS reader gave a damaged answer");
    return DecodeWorkbook(answer);
}

// The boundary between exceptions and the public interface. It catches std::exception, so running
// out of memory is reported like a bad file; `error` may be null and is left alone on success.
template <typename Read>
std::optional<Workbook> Guarded(Read&& read, std::string* error) {
    try {
        return read();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

const std::string& WorkbookRow::Text(int column) const {
    // Relies on the ascending column order that both readers produce; a row built by hand must
    // keep it too.
    auto it = std::lower_bound(cells.begin(), cells.end(), column, [](auto& c, int col) { return c.column < col; });
    return it != cells.end() && it->column == column ? it->text : kEmpty;
}

const WorkbookRow* WorkbookSheet::Row(int index) const {
    auto it = std::lower_bound(rows.begin(), rows.end(), index, [](auto& r, int i) { return r.index < i; });
    // The pointer leads into `rows` and is valid only while that vector is unchanged.
    return it != rows.end() && it->index == index ? &*it : nullptr;
}

const WorkbookSheet* Workbook::Sheet(const std::string& name) const {
    for (auto& sheet : sheets)
        if (sheet.name == name) return &sheet;
    return nullptr;
}

std::optional<Workbook> Workbook::ReadXlsx(const std::string& path, std::string* error) {
    // The temporary archive lives until ReadXlsxArchive has returned, and is then closed even if
    // it threw.
    return Guarded([&] { return ReadXlsxArchive(ZipArchive(path)); }, error);
}

std::optional<Workbook> Workbook::ReadXls(const std::string& path, std::string* error) {
    return Guarded([&] { return ReadXlsInChild(path); }, error);
}

// An empty function clears the hook, since the child tests it before calling.
void Workbook::SetXlsChildHookForTests(std::function<void()> hook) { ChildHookForTests() = std::move(hook); }

std::string ShortestNumberText(double value) {
    if (value == 0) return "0";  // also -0
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buffer[32];
    // Without a format, to_chars picks the shorter of plain and exponent notation, and plain on a
    // tie: 10000 stays "10000", but 100000 becomes "1e+05". The longest result for a double fits
    // the buffer.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc{} ? end : buffer);
}
