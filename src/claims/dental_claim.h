#pragma once

#include "claims/Brevon_database.h"

namespace velmar::claims {

/// The rows that claim one visit of the dental list, with the names and prices of Brevon's own lists.
class DentalClaim {
public:
    DentalClaim(Context& context, MysqlConnection& Brevon, Row visit);

    /// In the order in which they must run: the registration, which makes it a claim, is the last.
    std::vector<RemoteStatement> inserts(const std::string& Brevon_no) const;

private:
    struct Procedure {
        std::string code;
        std::string name;
        std::string date;
        std::string item_group;
        std::string item;
    };

    void find_main_unit();
    void find_diagnosis(Database& workspace);
    void add_procedure(const Row& procedure);

    SourceRow procedure_row(const std::string& Brevon_no, std::size_t index) const;
    SourceRow item_row(const std::string& Brevon_no, const Procedure& procedure) const;
    SourceRow charge_row(const std::string& Brevon_no, bool claimable) const;
    SourceRow registration_row(const std::string& Brevon_no) const;

    MysqlConnection& Brevon_;
    Row visit_;
    std::string today_;
    std::string unit_;
    std::string main_unit_;
    std::string province_;
    std::string zone_;
    std::string pdx_ = "Z298";
    std::string pdx_name_ = "Other specified prophylactic measures";
    std::vector<Procedure> procedures_;
    double total_ = 0;
};

}  // namespace velmar::claims
