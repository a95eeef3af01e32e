// Every CSV the suite reads (a race card, results, dividends, a form) as
// rows of fields, through libcsv: quotes, doubled quotes, separators and
// line ends inside quotes. A UTF-8 byte-order mark is dropped; CR LF and LF
// both end a row; the separator, ",", ";" or a tab, is the one that the
// first line uses most (outside quotes). Each row keeps the line it starts
// on, so messages can name it. Rows whose fields are all blank (empty
// lines, ";;;" lines of a spreadsheet) are left out.
//
// readCsvSheet adds the rules that every one of those files shares: the
// first row names the columns (in any letter case, blanks aside; unknown
// columns are ignored), the columns a file needs must be there, and a row
// with more cells than the header is refused, never cut: in a comma-separated
// file an unquoted decimal comma (87,5) would otherwise lose its decimals.
// A row's trailing blank cells beyond the header are allowed (spreadsheets
// pad rows with empty cells).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/refusal.h"

namespace quendal {

struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvText {
    char separator = ',';
    std::vector<CsvRow> rows;
    // Empty when the text was read whole; else why not, at errorLine.
    std::string error;
    int errorLine = 0;
};

CsvText readCsv(std::string_view bytes);

// A field as a CSV writer puts it: quoted (quotes doubled) only when it holds
// the separator, a quote, a line end, or blanks at either end.
std::string csvField(std::string_view text);

// A column that a file may have: its name and the other names it goes by.
struct CsvColumn {
    std::string_view name;
    std::vector<std::string_view> otherNames = {};
    bool required = false;
};

// A CSV file read against its columns.
class CsvSheet {
public:
    char separator() const { return separator_; }
    // A decimal comma is read as a decimal point in a file separated by ";"
    // or tabs, as spreadsheets of such locales save it.
    bool decimalComma() const { return separator_ != ','; }
    const std::vector<CsvRow>& rows() const { return rows_; }  // the rows after the header
    bool has(std::size_t column) const { return index_[column] >= 0; }
    // The cell of a column in a row, blanks at either end removed; empty when
    // the file has no such column or the row ends before it.
    std::string cell(const CsvRow& row, std::size_t column) const;

private:
    friend std::variant<CsvSheet, Refusal> readCsvSheet(std::string_view, std::string_view,
                                                        std::span<const CsvColumn>);
    char separator_ = ',';
    std::vector<int> index_;
    std::vector<CsvRow> rows_;
};

// Reads the whole file; the refusal names `file` (as the user gave it), the
// line, and the column where it can. A file with a header row and no other
// row is a sheet with no rows (the caller says whether that is allowed).
std::variant<CsvSheet, Refusal> readCsvSheet(std::string_view bytes, std::string_view file,
                                             std::span<const CsvColumn> columns);

// A whole number as a spreadsheet writes it ("+3" and "3" alike), within
// the range; nullopt otherwise.
std::optional<long> csvWholeNumber(std::string_view text, long lowest, long highest);

// A number as a spreadsheet writes it: sign, digits, one decimal point (or
// a decimal comma when `decimalComma`), an optional exponent; finite.
std::optional<double> csvNumber(std::string_view text, bool decimalComma);

// A column name or mark compared as the readers compare them: ASCII letters
// in lower case, blanks removed.
std::string csvKey(std::string_view text);

}  // namespace quendal
