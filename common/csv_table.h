// A race card's CSV text as rows of fields, through libcsv: quotes, doubled
// quotes, separators and line ends inside quotes. A UTF-8 byte-order mark is
// dropped; CR LF and LF both end a row; the separator, "," or ";", is the
// one that the first line uses more (outside quotes). Each row keeps the
// line it starts on, so messages can name it. Rows whose fields are all
// blank (empty lines, ";;;" lines of a spreadsheet) are left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::cli {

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

}  // namespace quendal::cli
