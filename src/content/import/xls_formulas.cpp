#include "content/import/xls_formulas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/string_util.h"
#include "content/import/workbook.h"

// An XLS file is a compound document (a small FAT file system) whose "Workbook" stream is a list
// of BIFF records. Formula records keep their last result next to the formula; only that result
// is read here. Every offset comes from the file, so every read is bounds-checked: a damaged file
// yields fewer results, never a bad read.

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr size_t kMaxFileBytes = 256u << 20;

struct Reader {
    const uint8_t* data;
    size_t size;

    bool Has(size_t at, size_t n) const { return at <= size && n <= size - at; }
    uint16_t U16(size_t at) const { return Has(at, 2) ? static_cast<uint16_t>(data[at] | data[at + 1] << 8) : 0; }
    uint32_t U32(size_t at) const { return Has(at, 4) ? U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16 : 0; }
};

class CompoundFile {
public:
    explicit CompoundFile(Bytes bytes) : bytes_(std::move(bytes)), file_{bytes_.data(), bytes_.size()} {}

    // The named stream of the root storage, or nothing.
    std::optional<Bytes> Stream(std::u16string_view name) {
        if (!file_.Has(0, 512)) return std::nullopt;
        uint16_t shift = file_.U16(0x1E), miniShift = file_.U16(0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6) return std::nullopt;
        sectorSize_ = size_t{1} << shift;
        if (!ReadFat()) return std::nullopt;
        Bytes directory = SectorStream(file_.U32(0x30));
        Reader dir{directory.data(), directory.size()};
        for (size_t at = 0; dir.Has(at, 128); at += 128) {
            size_t nameBytes = dir.U16(at + 0x40);
            if (nameBytes < 2 || nameBytes > 64) continue;
            std::u16string entry;
            for (size_t i = 0; i + 2 <= nameBytes - 2; i += 2) entry += static_cast<char16_t>(dir.U16(at + i));
            if (dir.data[at + 0x42] != 2 || entry != name) continue;
            uint32_t start = dir.U32(at + 0x74);
            size_t size = dir.U32(at + 0x78);
            Bytes stream = size < file_.U32(0x38) ? MiniStream(dir, start) : SectorStream(start);
            if (stream.size() < size) return std::nullopt;
            stream.resize(size);
            return stream;
        }
        return std::nullopt;
    }

private:
    // Offset of a sector, or nothing when it lies outside the file.
    std::optional<size_t> Sector(uint32_t sector) const {
        size_t at = (static_cast<size_t>(sector) + 1) * sectorSize_;
        if (!file_.Has(at, sectorSize_)) return std::nullopt;
        return at;
    }

    bool ReadFat() {
        std::vector<uint32_t> fatSectors;
        for (size_t i = 0; i < 109; ++i) fatSectors.push_back(file_.U32(0x4C + 4 * i));
        uint32_t difat = file_.U32(0x44);
        for (size_t guard = 0; difat < kEndOfChain && guard < bytes_.size() / sectorSize_; ++guard) {
            auto at = Sector(difat);
            if (!at) return false;
            for (size_t i = 0; i + 1 < sectorSize_ / 4; ++i) fatSectors.push_back(file_.U32(*at + 4 * i));
            difat = file_.U32(*at + sectorSize_ - 4);
        }
        // FAT sectors are sectors of this file: a count beyond them (or beyond the list) is damage
        // that would otherwise size the table by the header alone.
        size_t count = file_.U32(0x2C);
        if (count > fatSectors.size() || count > bytes_.size() / sectorSize_) return false;
        for (size_t i = 0; i < count; ++i) {
            auto at = Sector(fatSectors[i]);
            if (!at) return false;
            for (size_t j = 0; j < sectorSize_ / 4; ++j) fat_.push_back(file_.U32(*at + 4 * j));
        }
        return true;
    }

    // The bytes of a chain of units (sectors or mini sectors) of `unit` bytes each.
    template <typename Locate>
    Bytes Chain(const std::vector<uint32_t>& table, uint32_t first, Locate locate, size_t unit,
                const Reader* source = nullptr) const {
        const Reader& from = source ? *source : file_;
        Bytes out;
        // A valid chain is no longer than the units its source holds: a loop in a damaged file,
        // or a table that names one sector many times, ends there.
        const size_t limit = std::min(table.size(), from.size / unit);
        for (uint32_t s = first, n = 0; s < table.size() && n < limit; s = table[s], ++n) {
            auto at = locate(s);
            if (!at) break;
            out.insert(out.end(), from.data + *at, from.data + *at + unit);
        }
        return out;
    }

    Bytes SectorStream(uint32_t start) const {
        return Chain(
            fat_, start, [&](uint32_t s) { return Sector(s); }, sectorSize_);
    }

    // Small streams live in 64-byte units of the mini stream, itself held by the root entry.
    Bytes MiniStream(const Reader& dir, uint32_t start) const {
        Bytes miniFatBytes = SectorStream(file_.U32(0x3C));
        std::vector<uint32_t> miniFat;
        Reader mf{miniFatBytes.data(), miniFatBytes.size()};
        for (size_t i = 0; mf.Has(i, 4); i += 4) miniFat.push_back(mf.U32(i));
        Bytes container = SectorStream(dir.U32(0x74));  // the root entry, always the first
        Reader mini{container.data(), container.size()};
        auto locate = [&](uint32_t s) -> std::optional<size_t> {
            size_t at = static_cast<size_t>(s) * 64;
            if (!mini.Has(at, 64)) return std::nullopt;
            return at;
        };
        return Chain(miniFat, start, locate, 64, &mini);
    }

    Bytes bytes_;
    Reader file_;
    size_t sectorSize_ = 512;
    std::vector<uint32_t> fat_;
};

void AppendUtf16(std::u32string& out, const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        out += c;
    }
}

struct Record {
    uint16_t type;
    std::string_view data;
};

// The BIFF records from `at` to the next EOF record.
std::vector<Record> Records(const Bytes& stream, size_t at) {
    std::vector<Record> out;
    Reader r{stream.data(), stream.size()};
    while (r.Has(at, 4)) {
        uint16_t type = r.U16(at), length = r.U16(at + 2);
        if (!r.Has(at + 4, length)) break;
        out.push_back({type, {reinterpret_cast<const char*>(stream.data() + at + 4), length}});
        at += 4 + length;
        if (type == 0x000A) break;  // EOF
    }
    return out;
}

uint16_t U16(std::string_view d, size_t at) {
    return at + 2 <= d.size()
               ? static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8)
               : 0;
}

// `count` characters starting at `at` in records[i] (and the CONTINUE records after it, each of
// which starts with its own compression flag), compressed (one byte each) or UTF-16.
std::string ReadChars(const std::vector<Record>& records, size_t i, size_t at, bool wide, size_t count) {
    std::u16string text;
    std::string_view d = records[i].data;
    while (text.size() < count) {
        if (at >= d.size()) {
            if (++i >= records.size() || records[i].type != 0x003C || records[i].data.empty()) break;
            d = records[i].data;
            wide = d[0] & 1;
            at = 1;
            continue;
        }
        if (wide) {
            if (at + 2 > d.size()) break;
            text += static_cast<char16_t>(U16(d, at));
            at += 2;
        } else {
            text += static_cast<char16_t>(static_cast<uint8_t>(d[at]));
            at += 1;
        }
    }
    std::u32string codePoints;
    AppendUtf16(codePoints, text);
    return StringUtil::FromCodePoints(codePoints);
}

std::string ErrorText(uint8_t code) {
    switch (code) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0F: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1D: return "#NAME?";
        case 0x24: return "#NUM!";
        default: return "#N/A";
    }
}

// The formula results of one sheet's records.
std::map<std::pair<int, int>, std::string> SheetResults(const std::vector<Record>& records) {
    std::map<std::pair<int, int>, std::string> out;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].type != 0x0006 || records[i].data.size() < 14) continue;  // FORMULA
        std::string_view d = records[i].data;
        std::pair<int, int> cell{U16(d, 0), U16(d, 2)};
        auto value = reinterpret_cast<const uint8_t*>(d.data() + 6);
        if (value[6] != 0xFF || value[7] != 0xFF) {
            double number;
            std::memcpy(&number, value, sizeof number);  // little-endian IEEE, as x86 and ARM hold it
            out[cell] = ShortestNumberText(number);
        } else if (value[0] == 0) {  // text: the next STRING record holds it
            for (size_t j = i + 1; j < records.size() && j < i + 4; ++j) {
                if (records[j].type != 0x0207) continue;
                std::string_view s = records[j].data;
                if (s.size() >= 3) out[cell] = ReadChars(records, j, 3, s[2] & 1, U16(s, 0));
                break;
            }
        } else if (value[0] == 1) {
            out[cell] = value[2] ? "TRUE" : "FALSE";
        } else if (value[0] == 2) {
            out[cell] = ErrorText(value[2]);
        } else if (value[0] == 3) {
            out[cell] = "";
        }
    }
    return out;
}

}  // namespace

XlsFormulaResults ReadXlsFormulaResults(const std::string& path) {
    XlsFormulaResults results;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return results;
    auto size = static_cast<size_t>(in.tellg());
    if (size > kMaxFileBytes) return results;
    Bytes bytes(size);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return results;

    CompoundFile file(std::move(bytes));
    auto stream = file.Stream(u"Workbook");
    if (!stream) return results;
    // The workbook globals list the sheets (BOUNDSHEET8) with the offset of each one's records.
    for (const Record& record : Records(*stream, 0)) {
        if (record.type == 0x002F) return {};  // FILEPASS: the rest is encrypted
        if (record.type != 0x0085 || record.data.size() < 8) continue;
        std::string_view d = record.data;
        size_t offset = U16(d, 0) | static_cast<size_t>(U16(d, 2)) << 16;
        size_t count = static_cast<uint8_t>(d[6]);
        std::vector<Record> nameRecord{{0x0085, d}};
        std::string name = ReadChars(nameRecord, 0, 8, d[7] & 1, count);
        auto sheet = SheetResults(Records(*stream, offset));
        if (!sheet.empty()) results[name] = std::move(sheet);
    }
    return results;
}
