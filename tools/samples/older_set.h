#pragma once

#include <span>

#include "samples/sample.h"

namespace velmar::samples {

/// One file of an older set, as a query over the 43 files. Of columns with one name the first counts, and a field
/// that the query does not give stays empty.
struct Derived {
    const char* table;
    const char* query;
};

/// A wrong value for a row of a derived file.
struct Slip {
    const char* table;
    /// The rule that is to find it.
    const char* code;
    /// The SET clause of an update; with none, the last row is written a second time.
    const char* change;
};

struct OlderStandard {
    /// The structures are `<folder>/st_<table>.tsv` below `installed/`.
    std::string_view folder;
    std::span<const Derived> files;
    /// Each takes the next row of its table, when faults are asked for.
    std::span<const Slip> slips;
    /// Statements that make what several queries share.
    std::string preparation;
};

/// The care that the 43-file sample records, written in the files of an older standard. The queries may call
/// title(code), and week_after(date), which is empty past the period.
Sample write_older_set(const Path& zip, const SampleOptions& options, const OlderStandard& standard);

}  // namespace velmar::samples
