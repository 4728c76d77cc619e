#pragma once

#include "checking/summary.h"
#include "checking/ui/error_panel.h"

namespace velmar::ui {

struct CheckScreenLook {
    ErrorPanelLook errors;
    std::string related_caption = "แฟ้มที่เกี่ยวข้องกับรายการนี้";
    std::string summary_layout;
    std::string store_screen;
    /// The column "Point", and the list of passed rows behind the column "Record".
    bool has_points_and_passed_rows = true;
    bool lists_empty_tables = false;

    // A screen's own controls, each where it is to stand.

    /// Before the run button.
    Items switches;
    /// A line below that.
    Items second_line;
    /// Beside the summary's export button.
    Items below_totals;
    /// At the right of the error panel's heading.
    QWidget* error_corner = nullptr;
    /// After the summary's print button.
    Items buttons;
};

/// The frame of the check screens of both generations: period, run button, the summary with its totals, the error
/// panel and the way on to the store.
class CheckScreen : public Screen {
protected:
    explicit CheckScreen(Shell& shell);

    /// For the constructor, once it has made its own controls.
    void describe(ErrorStyle style, const CheckScreenLook& look);

    /// Opens what the check needs and builds the summary; false keeps the screen from appearing.
    virtual bool open_tables() = 0;
    /// Nothing when the run did not take place.
    virtual std::optional<Totals> run(Progress& progress) = 0;

private:
    void start() override;
    QWidget* tables_card(const CheckScreenLook& look);
    QLayout* bottom_line(const CheckScreenLook& look);
    void run_and_show_totals();

    DateBox* first_day_ = new DateBox("first_day");
    DateBox* last_day_ = new DateBox("last_day");
    Grid* tables_ = new Grid("tables");
    FigureBox* all_ = new FigureBox("all");
    FigureBox* passed_ = new FigureBox("passed");
    FigureBox* share_ = new FigureBox("share", 2, 6);
    ErrorPanel* errors_ = nullptr;
    Selection listed_tables_;
};

/// The boxes "OP Point ", "Point คุณภาพ" and "รวม", each 0 at first.
struct PointBoxes {
    PointBoxes() { show({}); }
    void show(const Totals& totals) const;
    QLayout* line() const;

    FigureBox* point = new FigureBox("op_point", 2);
    FigureBox* quality = new FigureBox("quality_point", 2);
    FigureBox* sum = new FigureBox("all_points", 2);
};

/// The switch of the on-line check for services after death, with the login that it needs.
struct DeathCheckBoxes {
    QWidget* line() const;

    CheckBox* wanted = new CheckBox("death_check", "ตรวจสอบข้อมูลคนตายรับบริการ");
    TextBox* user = new TextBox("username", 12);
    TextBox* password = (new TextBox("password", 12))->password();
};

CheckBox* mod11_switch();

}  // namespace velmar::ui
