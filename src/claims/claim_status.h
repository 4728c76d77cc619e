#pragma once

#include "core/context.h"

namespace velmar::claims {

enum class Patients { in, out };

/// Asks Tulk's regional server which admissions or visits of a 43-file import it holds claims for, and counts them.
/// The marks go into the control columns of the working table.
class ClaimStatus {
public:
    ClaimStatus(Context& context, Patients patients);

    /// Builds the summary, with nothing counted as sent or unsent yet. An Error when the table was not imported.
    void open();
    /// The smallest and the largest date, as dd/mm/yyyy of the Christian era.
    std::pair<std::string, std::string> period() const;
    /// One request. When it fails, the marks and the counts stay as they were.
    void check();
    /// Builds `newest_claims` from the server's reply: for each admission or visit, the line that was sent last.
    static void read_reply(Database& workspace, Patients patients, std::string_view reply);

    /// instype, name1, cnt, sended, err, nonsend, name2
    Selection summary() const;
    /// instype, name1, and d1 to d4: the claims sent within one, two, three and more months.
    Selection days() const;
    Selection listed_rows() const;

    // Each fills `listed_rows` with the rows that a cell counts.
    void list_summary_cell(const Row& right, std::string_view field);
    void list_days_cell(const Row& right, std::string_view field);

    /// Asks for a file and writes one of the three tables to it, if that exists yet.
    void export_sheet(const Selection& table);

private:
    struct Kind;

    void require_table() const;
    std::string request_address();
    void mark(std::string_view reply);
    void build_summary();
    void build_days();
    std::string in_band(std::string_view band) const;
    void list(const Row& right, const std::string& condition);

    Context& context_;
    Workspace& workspace_;
    const Patients patients_;
    const Kind& kind_;
};

}  // namespace velmar::claims
