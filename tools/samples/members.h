#pragma once

#include <map>
#include <optional>

#include "platform/sql.h"
#include "samples/sample.h"

namespace velmar::samples {

/// The `installed` folder of the sources.
Path installed_sources();

struct Cell {
    std::string_view field;
    std::string value;
};
using Cells = std::vector<Cell>;

/// Where both name a field, the value of `more` holds.
Cells with(Cells cells, const Cells& more);

/// A file or folder below `installed/`.
Path installed_path(std::string_view relative);

/// What is to go wrong with the next row of a table.
struct Fault {
    std::string table;
    std::string code;
    /// With no change, the row is written twice.
    Cells changes;
};

/// The pipe-delimited members of a file set, filled row by row with values given by name.
class Members {
public:
    /// One member for each installed structure `<folder>/<prefix><table>.tsv`.
    Members(std::string_view folder, std::string_view prefix);

    /// Of `shared`, the fields that the table has are taken; `own` comes on top, and must all be fields of it.
    void add(std::string_view table, const Cells& shared, const Cells& own = {});
    std::int64_t count(std::string_view table) const;

    void plant(Fault fault) { waiting_ = std::move(fault); }
    bool fault_is_waiting() const { return waiting_.has_value(); }

    /// As `<TABLE>.txt`, with a header line and CR LF. The members are empty afterwards.
    Sample write(const Path& zip);
    /// Each member as a table of texts.
    void load_into(Database& database) const;

private:
    struct Member {
        Strings fields;
        std::string text;
        std::int64_t rows = 0;

        void append(const std::vector<std::string_view>& values);
    };

    std::map<std::string, Member, std::less<>> members_;
    std::optional<Fault> waiting_;
    std::vector<PlantedFault> planted_;
};

}  // namespace velmar::samples
