#pragma once

#include "core/unit_config.h"
#include "reporting/records.h"
#include "reporting/texts.h"

// What all reports do alike: opening, the choice of a unit, the period and the export.
namespace velmar::reporting {

enum class Start {
    /// Closes every table, and deletes the files that a 21-file import has left in `temp`.
    afresh,
    /// Deletes those files, but leaves the tables of the last check open.
    after_check,
    /// Touches nothing: other screens stay in use.
    beside_others
};

/// How one report uses the frame.
struct Frame {
    Generation generation;
    /// Besides the unit list.
    Strings lookups;
    /// Views of Records. Without the first there is nothing to report.
    Strings tables;
    Start start = Start::afresh;
    /// Whether each missing table of a unit is told. Otherwise only a missing store is.
    bool tells_missing_tables = generation == Generation::f21;
    /// The date of the first table that gives a chosen unit's period; empty to keep the period as it is.
    std::string period_date = "date_serv";
    Message nothing_to_report = texts::choose_unit;
};

/// Tells of each missing lookup, and goes on without it.
void start_report(Context& context, const Frame& frame);

/// The units that have a folder in the generation's store, with their names where the unit list knows them.
std::vector<Unit> stored_units(Context& context, Generation generation);

/// Tells what the store lacks; nothing when that includes the frame's first table.
std::optional<Records> open_unit(Context& context, const Frame& frame, const std::string& unit);

/// The earliest and the latest `period_date`; empty dates when there are no rows.
Period stored_period(const Records& records, const Frame& frame);

/// A period as stored dates are compared with it: as text, both ends included.
struct Bounds {
    std::string first;
    /// Sorts after any text that a date field may hold by mistake.
    std::string last = "\uFFFF";
};

/// Of two date boxes. An empty one sets no limit on its side; one that holds no date is an Error.
Bounds read_bounds(std::string_view first, std::string_view last);

}  // namespace velmar::reporting
