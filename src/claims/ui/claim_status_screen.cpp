/*
 * Shows how far claims have been sent, for inpatients or outpatients, as a summary by right and a
 * table by age of the claims. Selecting a cell in either grid has ClaimStatus list the rows behind
 * that figure in the third grid, which the two share. `start` opens the data and shows what is
 * known locally; `check` then puts the question to the online service and refreshes both upper
 * grids. Each grid has its own button that exports its table to a sheet.
 */
#include "claims/claim_status.h"
#include "claims/ui/screens.h"
#include "core/ui/kit.h"

namespace velmar::ui {
namespace {

using namespace claims;

class ClaimStatusScreen : public Screen {
public:
    // The kind of patients is fixed here for the life of the screen. status_ gets it, and the
    // headings follow from it.
    ClaimStatusScreen(Shell& shell, Patients patients)
        : Screen(shell, {.caption = "เลือกข้อมูลที่ส่ง", .size = large}), status_(shell.context(), patients) {
        summary_->on_select([this](const Row& right) {
            // The column counts as well as the row, as each figure of a right stands for other
            // claims. The list has to be made before listed_rows is shown, or the grid would
            // present the previous selection.
            status_.list_summary_cell(right, summary_->current_field());
            rows_->show_rows(status_.listed_rows());
        });
        // Works like the summary but through list_days_cell; the result lands in the same listed
        // rows and replaces what the summary had listed.
        days_->on_select([this](const Row& right) {
            status_.list_days_cell(right, days_->current_field());
            rows_->show_rows(status_.listed_rows());
        });
        share_details({summary_, days_});
        const bool in = patients == Patients::in;
        lay_out({
            row({"วันที่รับบริการ", "ตั้งแต่", first_day_, "ถึง", last_day_,
                 new btkorin2("check", "ตรวจสอบ", "cloud_done", [this] { check(); }), spring(), help_picture()}),
            new Label("หมายเหตุ : ตรวจสอบแบบออนไลน์กับข้อมูลของ Tulk.เขต 8  จึงต้องใช้งาน internet และอาจใช้เวลาพอสมควร",
                      Role::warning),
            grow(row({sheet_card(in ? "แฟ้มข้อมูลผู้ป่วยใน" : "แฟ้มข้อมูลผู้ป่วยนอก (OPD)", summary_, status_.summary()),
                      sheet_card(in ? "แฟ้มข้อมูลผู้ป่วยในที่ส่งแล้ว" : "แฟ้มข้อมูลผู้ป่วยนอก(OPD)ที่ส่งแล้ว", days_, status_.days())})),
            sheet_card("รายการข้อมูลที่ส่ง", rows_, status_.listed_rows()),
        });
    }

private:
    Item sheet_card(std::string_view heading, Grid* grid, const Selection& table) {
        // The button is named after its grid, "rows" giving "rows_excel", so the three buttons on
        // this screen have different names.
        auto* excel = new btkorin(grid->objectName().toStdString() + "_excel", "Excel", "grid_on",
                                  [this, table] { status_.export_sheet(table); });
        return grow(card({row({new Label(heading, Role::heading), spring(), excel}), grid}));
    }

    void start() override {
        // Must come first, as the summary and the period below are read from what it opens. The
        // table by age is not filled here but in `check`.
        status_.open();
        summary_->show_rows(status_.summary());
        const auto [first, last] = status_.period();
        first_day_->set(first);
        last_day_->set(last);
    }

    void check() {
        // Both grids are shown again afterwards because their figures depend on the answer. The
        // listed rows stay until a cell is selected.
        status_.check();
        summary_->show_rows(status_.summary());
        days_->show_rows(status_.days());
    }

    // Declared before the grids and built from the shell's context, so the constructor body can
    // already ask it for the selections behind the export buttons.
    ClaimStatus status_;
    DateBox* first_day_ = new DateBox("first_day");
    DateBox* last_day_ = new DateBox("last_day");
    Grid* rows_ = new Grid("rows");
    Grid* summary_ = new Grid("summary", {
                                             {"instype", "INSTYPE"},
                                             {.field = "name1", .heading = "สิทธิ", .stretches = true},
                                             {"cnt", "จำนวน", Format::count},
                                             {"sended", "ส่งแล้ว", Format::count},
                                             {"err", "Error", Format::count},
                                             {"nonsend", "ยังไม่ส่ง", Format::count},
                                         });
    Grid* days_ = new Grid("days", {
                                       {"instype", "INSTYPE"},
                                       {.field = "name1", .heading = "สิทธิ", .stretches = true},
                                       {"d1", "ภายใน 1 เดือน", Format::count},
                                       {"d2", "1-2 เดือน", Format::count},
                                       {"d3", "2-3 เดือน", Format::count},
                                       {"d4", "มากกว่า 3 เดือน", Format::count},
                                   });
};

}  // namespace

// The inpatient and outpatient screens differ just in the value passed here.
Screen* inpatient_status_screen(Shell& shell) {
    return new ClaimStatusScreen(shell, Patients::in);
}

Screen* outpatient_status_screen(Shell& shell) {
    return new ClaimStatusScreen(shell, Patients::out);
}

}  // namespace velmar::ui
