/*
 * Builds the grids that show one visit's diagnoses, procedures, drugs and charges, together with
 * the person grid and heading that lists of persons use. A form says which kinds appear on which
 * line; the constructor makes one grid for each and keeps it by kind. Showing a visit and passing
 * on selections then just walk that map, so both cover exactly the grids that the form asked for.
 */
#include "reporting/ui/visit_panel.h"

#include "reporting/ui/report_screen.h"

namespace velmar::reporting {

using namespace ui;

namespace {

// Used to build the grid and again by `add_to_procedures`, so that both start from the same three
// columns.
Columns procedure_columns() {
    return {
        {"procedcode", "Proced"}, {.field = "desc_r", .heading = "Name", .stretches = true}, {"serviceprice", "Price"}};
}

Columns drug_columns(DrugCodes codes) {
    // The heading stays "DID" while the field behind it changes: `didstd` for standard codes,
    // `did` for the other two choices.
    Columns columns{{codes == DrugCodes::standard ? "didstd" : "did", "DID"},
                    {.field = "dname", .heading = "Drug Name", .stretches = true},
                    {"amount", "จำนวน"},
                    {"drugprice", "ราคาขาย"},
                    {"drugcost", "ราคาทุน"}};
    if (codes == DrugCodes::both) {
        // Position 2 puts the standard code right after the drug's name: DID, Drug Name, STDCODE,
        // then the amount and the prices.
        columns.insert(columns.begin() + 2, {"didstd", "STDCODE"});
    }
    return columns;
}

// The views point at string literals in `part_of`, so they outlive the `Part` itself.
struct Part {
    std::string_view name;
    std::string_view heading;
    Columns columns;
    /// Its share of a line.
    int width = 1;
};

Part part_of(Detail detail, DrugCodes codes) {
    switch (detail) {
    case Detail::diagnoses:
        return {"diagnoses",
                "ข้อมูลการวินิจฉัย",
                {{"diagcode", "DiagCode"},
                 {.field = "desc_r", .heading = "Diagname", .stretches = true},
                 {"diagtype", "DiagType"}},
                5};
    case Detail::procedures: return {"procedures", "ข้อมูลการให้หัตถการ", procedure_columns(), 6};
    case Detail::drugs: return {"drugs", "ข้อมูลการให้ยาและเวชภัณฑ์", drug_columns(codes), 9};
    // Charges are returned after the switch, which leaves no path without a value. They keep the
    // default width of 1, which is enough for a grid alone on its line.
    case Detail::charges: break;
    }
    return {"charges",
            "ข้อมูลค่าใช้จ่าย",
            {{"chargeitem", "Cahrgeitem"},
             {"chargelist", "ChargeList"},
             {.field = "name1", .heading = "Nameitem", .stretches = true},
             {"price", "Price"},
             {"payprice", "PayPrice"}}};
}

}  // namespace

VisitPanel::Form VisitPanel::with_provider(Generation generation) {
    // `lines` is not named, so the default layout applies. It includes the procedures, which the
    // provider column needs.
    return {.drug_codes = generation == Generation::f21 ? DrugCodes::both : DrugCodes::standard,
            .shows_provider = true};
}

VisitPanel::VisitPanel(const Form& form) {
    Items lines;
    for (const std::vector<Detail>& details : form.lines) {
        Items line;
        for (const Detail detail : details) {
            const Part part = part_of(detail, form.drug_codes);
            // A kind listed twice in a form would overwrite its entry here, and the first of its
            // grids would never be filled. List each kind once.
            grids_[detail] = plain_grid(part.name, part.columns)->unstriped()->highlight(colour_when_failed);
            line.push_back(grow(column({new Label(part.heading, Role::note), grids_[detail]}), part.width));
        }
        lines.push_back(grow(row(line)));
    }
    setLayout(column(lines));
    if (form.shows_provider) {
        // Runs after the loop, since the grid must already be in the map.
        add_to_procedures({"provider", "ผู้ให้บริการ"});
    }
}

void VisitPanel::show_visit(const Records& records, const std::string& seq) {
    for (const auto& [detail, grid] : grids_) {
        // Each kind is selected into a table of its own, so filling one grid does not disturb the
        // others.
        grid->show_rows(rows_of_visit(records, detail, seq));
    }
}

void VisitPanel::add_to_procedures(const Column& column) {
    // Starts again from the basic columns: a second call replaces the column added by the first.
    // `at` throws if the form has no procedures.
    Columns columns = procedure_columns();
    columns.push_back(column);
    grids_.at(Detail::procedures)->set_columns(columns);
}

void VisitPanel::on_select(const std::function<void(Detail, const Row&)>& action) {
    for (const auto& [detail, grid] : grids_) {
        // Each grid's handler holds its own copy of the action and of the kind, so the caller's
        // function object need not outlive this call.
        grid->on_select([action, detail = detail](const Row& row) { action(detail, row); });
    }
}

Grid* person_grid() {
    return master_grid("persons", {{"no", "ลำดับ"},
                                   {"date_serv", "วันที่รับบริการ"},
                                   {.field = "name", .heading = "ชื่อ - สกุล", .stretches = true},
                                   {"age", "อายุ (ปี.เดือน)", Format::money},
                                   {"cid", "เลขประชาชน"}});
}

Label* list_heading() {
    Label* heading = (new Label("รายชื่อ", Role::heading))->named("heading");
    // Ignoring the width hint lets Qt make the label narrower than its text; the height stays
    // fixed at that of the hint.
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return heading;
}

std::optional<QRgb> colour_when_failed(const Row& row) {
    // Compares with 0 alone, so a partly failed visit, with 9, gets no colour from this function.
    return row.integer("p_result") == 0 ? std::optional(colours::failed) : std::nullopt;
}

}  // namespace velmar::reporting
