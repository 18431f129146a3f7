/*
 * Builds .xlsx workbooks, which are zip archives of XML parts, and reads or patches single parts
 * of them through libzip. WriteXlsx renders each sheet with SheetXml and stores it with Add, while
 * collecting the entries that tie the sheets to the workbook part. EditXlsx and ReadXlsxPart work
 * on the raw XML of one part. Changes reach the disk at zip_close; a path that fails earlier calls
 * zip_discard, which leaves the file as it was.
 */
#pragma once

// Small XLSX workbooks written by the tests themselves (inline strings, one sheet per entry), and
// an in-place text edit of a workbook part: enough to author and then edit content in a test.

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using XlsxRows = std::vector<std::vector<std::string>>;  // the first row is the header

namespace xlsx_writer {

// Quotes pass through unchanged, which is fine in element text. Sheet names go into a quoted
// attribute, so they must not contain a double quote.
inline std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Turns a zero-based index into column letters. There is no zero digit, hence the n - 1 in each
// step: 0 gives "A", 25 gives "Z", and 26 starts with n = 27, yields 'A', leaves n = 1 and ends as
// "AA".
inline std::string Column(size_t i) {
    std::string name;
    for (size_t n = i + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

inline std::string SheetXml(const XlsxRows& rows) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (size_t r = 0; r < rows.size(); ++r) {
        xml += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (size_t c = 0; c < rows[r].size(); ++c) {
            // Skipping a cell does not shift the others, since each carries its own reference:
            // {"a", "", "b"} in the first row gives A1 and C1.
            if (rows[r][c].empty()) continue;
            xml += "<c r=\"" + Column(c) + std::to_string(r + 1) + "\" t=\"inlineStr\"><is><t>" + Escaped(rows[r][c]) +
                   "</t></is></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// Stores one part, replacing a part of the same name if the archive has one; EditXlsx depends on
// that.
inline bool Add(zip_t* zip, const std::string& name, const std::string& text) {
    // libzip keeps the buffer until the archive is closed: hand it a copy it frees.
    char* copy = static_cast<char*>(malloc(text.size() ? text.size() : 1));
    std::copy(text.begin(), text.end(), copy);
    zip_source_t* source = zip_source_buffer(zip, copy, text.size(), 1);
    if (!source) return false;
    zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
    if (index >= 0) return zip_file_replace(zip, static_cast<zip_uint64_t>(index), source, 0) == 0;
    if (zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0) return true;
    // The archive takes over the source only when adding succeeds, so here it still has to be
    // freed.
    zip_source_free(source);
    return false;
}

}  // namespace xlsx_writer

// Writes a workbook with one sheet per (name, rows).
inline bool WriteXlsx(const std::string& path, const std::vector<std::pair<std::string, XlsxRows>>& sheets) {
    using namespace xlsx_writer;
    int code = 0;
    // Truncating starts from an empty archive, so sheets of an earlier workbook at this path do
    // not survive.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) return false;
    std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    std::string rootRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>";
    std::string workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    bool ok = Add(zip, "[Content_Types].xml", types) && Add(zip, "_rels/.rels", rootRels);
    // One number ties three places together: the second sheet has r:id rId2 in the workbook, Id
    // rId2 in the relationships, and the part sheet2.xml.
    for (size_t i = 0; i < sheets.size(); ++i) {
        std::string n = std::to_string(i + 1);
        workbook += "<sheet name=\"" + Escaped(sheets[i].first) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" +
                n + ".xml\"/>";
        ok = ok && Add(zip, "xl/worksheets/sheet" + n + ".xml", SheetXml(sheets[i].second));
    }
    // These two parts come last because the loop above has to add their entries first.
    ok = ok && Add(zip, "xl/workbook.xml", workbook + "</sheets></workbook>") &&
         Add(zip, "xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    if (!ok) {
        zip_discard(zip);
        return false;
    }
    // The file is written here, so a full disk or a bad path shows up only in this result.
    return zip_close(zip) == 0;
}

// Replaces the first `from` with `to` in one part of a workbook; false when the part or the text
// is not there.
inline bool EditXlsx(const std::string& path, const std::string& part, const std::string& from, const std::string& to) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), 0, &code);
    if (!zip) return false;
    zip_stat_t stat;
    zip_file_t* file = zip_stat(zip, part.c_str(), 0, &stat) == 0 ? zip_fopen(zip, part.c_str(), 0) : nullptr;
    std::string text(file ? stat.size : 0, '\0');
    bool read = file && zip_fread(file, text.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    if (file) zip_fclose(file);
    // The search runs over raw XML, so text with "&" or "<" must be given in its escaped form. A
    // part that is absent or not fully read ends in the same npos as text that is not found.
    size_t at = read ? text.find(from) : std::string::npos;
    if (at == std::string::npos) {
        zip_discard(zip);
        return false;
    }
    text.replace(at, from.size(), to);
    if (!xlsx_writer::Add(zip, part, text)) {
        zip_discard(zip);
        return false;
    }
    return zip_close(zip) == 0;
}

// The text of one part of a workbook; empty when there is no such part.
inline std::string ReadXlsxPart(const std::string& path, const std::string& part) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) return {};
    zip_stat_t stat;
    zip_file_t* file = zip_stat(zip, part.c_str(), 0, &stat) == 0 ? zip_fopen(zip, part.c_str(), 0) : nullptr;
    std::string text(file ? stat.size : 0, '\0');
    // A partial read is dropped as a whole, so callers never see half a part.
    if (file && zip_fread(file, text.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) text.clear();
    if (file) zip_fclose(file);
    zip_discard(zip);
    return text;
}
