#pragma once

#include <map>

#include "core/ui/kit.h"
#include "reporting/visits.h"

namespace velmar::reporting {

/// Which codes the grid of drugs shows.
enum class DrugCodes {
    /// "DID" is the standard code.
    standard,
    /// "DID" is the unit's own code, or what stands in for it.
    own,
    /// The own code, and the standard one as "STDCODE".
    both
};

/// The rows of one visit, a grid for each kind. Rows that failed their check are tinted.
class VisitPanel : public QWidget {
public:
    struct Form {
        /// The grids, line by line.
        std::vector<std::vector<Detail>> lines = {{Detail::diagnoses, Detail::procedures}, {Detail::drugs}};
        DrugCodes drug_codes = DrugCodes::both;
        bool shows_provider = false;
    };

    /// As the reports on services have it.
    static Form with_provider(Generation generation);

    explicit VisitPanel(const Form& form);

    void show_visit(const Records& records, const std::string& seq);
    /// Gives the grid of procedures a fourth column.
    void add_to_procedures(const ui::Column& column);
    void on_select(const std::function<void(Detail, const Row&)>& action);

private:
    std::map<Detail, ui::Grid*> grids_;
};

/// The grid of `person_list`.
ui::Grid* person_grid();
/// Tells whom a person list holds. However long it gets, it does not widen the screen.
ui::Label* list_heading();

/// For Grid::highlight.
std::optional<QRgb> colour_when_failed(const Row& row);

}  // namespace velmar::reporting
