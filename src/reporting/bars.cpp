/*
 * Turns query rows into bars by the position of their cells, and adds bars up to one share.
 */
#include "reporting/bars.h"

namespace velmar::reporting {

Bars bars_of(const Rows& rows) {
    Bars bars;
    for (const Row& row : rows) {
        const Values& cells = row.values();
        // A row needs at least three cells; without a fourth the name stays empty.
        bars.push_back(
            {cells[0].text(), cells[1].number(), cells[2].number(), cells.size() > 3 ? cells[3].text() : ""});
    }
    return bars;
}

Share total_of(const Bars& bars) {
    Share total;
    for (const Bar& bar : bars) {
        total = total + Share{bar.first, bar.second};
    }
    return total;
}

}  // namespace velmar::reporting
