#pragma once

#include "platform/table.h"

// What a chart shows: for each category a pair of bars.
namespace velmar::reporting {

enum class Series { first, second };

struct Bar {
    std::string label;
    double first = 0;
    double second = 0;
    /// What the label stands for, where it is a code.
    std::string name;
};
using Bars = std::vector<Bar>;

/// Of rows that hold the label, the two values and perhaps the name, in this order.
Bars bars_of(const Rows& rows);

/// A count, and the part of it that a report is about.
struct Share {
    double whole = 0;
    double part = 0;

    /// 0 of nothing.
    double per_cent() const { return whole == 0 ? 0 : part * 100 / whole; }
    Share operator+(const Share& other) const { return {whole + other.whole, part + other.part}; }
};

/// The second bars as a part of the first.
Share total_of(const Bars& bars);

}  // namespace velmar::reporting
