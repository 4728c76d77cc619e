#pragma once

#include <span>

#include "platform/sql.h"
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
    /// The SET clause of an update; with none, the row is written a second time.
    const char* change;
};

/// The care that the 43-file sample records, written in the files of an older standard.
class OlderSet {
public:
    /// The structures are `<folder>/st_<table>.tsv` below `installed/`.
    OlderSet(const SampleOptions& options, std::string_view folder, std::span<const Derived> files);

    /// Each slip takes the next row of its table.
    void plant(const Slip& slip);
    Sample write(const Path& zip);

private:
    void derive(std::string_view folder, const Derived& file);
    std::string text_of(const std::string& table);

    Database database_;
    bool as_tables_;
    Strings tables_;
    std::vector<PlantedFault> planted_;
};

}  // namespace velmar::samples
