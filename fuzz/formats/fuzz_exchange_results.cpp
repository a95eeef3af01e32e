// Any bytes as a meeting's results.csv beside the exchange's races of the
// meeting: the merge either refuses them with one line or gives results
// that are CSV of the results' columns, with the exchange's winner of
// each race placed first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/csv_table.h"
#include "formats/exchange_results.h"

using namespace quendal;
using namespace quendal::formats;

namespace {

bool oneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == std::string::npos;
}

// Two races at Romford: Swift Lad wins the first, Dusty Road the second.
const std::vector<ExchangeRace>& exchangeRaces() {
    static const std::vector<ExchangeRace> races = std::get<std::vector<ExchangeRace>>(
        readExchangePrices("event_id,menu_hint,event_name,event_dt,selection_name,win_lose,bsp\n"
                           "1,Romford 3rd Jan,A5 400m,03-01-2027 18:33,1. Blue Arrow,0,4.4\n"
                           "1,Romford 3rd Jan,A5 400m,03-01-2027 18:33,2. Swift Lad,1,2.1\n"
                           "2,Romford 3rd Jan,A4 575m,03-01-2027 18:49,1. Dusty Road,1,\n"
                           "2,Romford 3rd Jan,A4 575m,03-01-2027 18:49,3. Iron Duke,0,5.5\n",
                           "prices.csv"));
    return races;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const handicap::Form form = std::get<handicap::Form>(handicap::readForm(
        "race,post,dog,scratched\n1,1,Blue Arrow,\n1,2,Swift Lad,\n1,3,Night Owl,Y\n1,4,Gold Dust,\n"
        "2,1,Dusty Road,\n2,2,Red Comet,\n2,3,Iron Duke,\n",
        "form.csv"));
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto meeting = exchangeRacesAt(exchangeRaces(), "Romford", CalendarDay{2027, 1, 3});
    auto merged = resultsWithExchange(form, bytes, "results.csv", meeting, "prices.csv");
    if (const auto* refusal = std::get_if<Refusal>(&merged)) {
        if (!oneLine(describe(*refusal))) std::abort();
        return 0;
    }
    const CsvColumn columns[] = {{"race", {}, true}, {"post", {}, true}, {"finish", {}, true}};
    auto sheet = readCsvSheet(std::get<std::string>(merged), "results.csv", columns);
    if (std::holds_alternative<Refusal>(sheet)) std::abort();
    const CsvSheet& rows = std::get<CsvSheet>(sheet);
    int winners = 0;
    for (const CsvRow& row : rows.rows()) {
        const std::string race = rows.cell(row, 0), post = rows.cell(row, 1), finish = rows.cell(row, 2);
        if ((race == "1" && post == "2") || (race == "2" && post == "1")) {
            if (finish != "1") std::abort();
            ++winners;
        }
    }
    if (winners != 2) std::abort();
    return 0;
}
