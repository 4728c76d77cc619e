#pragma once

#include "core/ui/kit.h"
#include "datacentre/scope.h"

namespace velmar::datacentre {

/// What both data-centre screens have: the connection, the choice of units and period, and the table list.
class Frame : public ui::Screen {
protected:
    Frame(ui::Shell& shell, Purpose purpose);

    /// For the constructor. `work` stands between the connection and the bottom line, where the two buttons follow
    /// the period.
    void assemble(ui::Item work, ui::btkorin* collect, ui::btkorin* finish);
    /// The districts and their units.
    QWidget* units_card();
    /// The table list under its heading, with the items below it.
    QWidget* tables_card(ui::Columns columns, ui::Item below = {});
    ui::Column tick_column() const;

    void start() override;
    Criteria criteria() const;
    /// The button that ticks all tables, or none.
    void toggle_all_tables();
    /// After a failed Connect, with the counts of the tables already cleared.
    virtual void forget_results() {}

    ConnectionHandle centre_;
    ui::Grid* tables_ = new ui::Grid("tables");

private:
    void closing() override;
    QWidget* connection_card();
    void connect_to_centre();
    void show_units();
    void count_units();
    void toggle_all_districts();
    void choose_basis(Basis basis);

    Purpose purpose_;
    bool all_tables_ticked_ = false;

    ui::TextBox* server_ = new ui::TextBox("server");
    ui::TextBox* database_ = new ui::TextBox("database");
    ui::TextBox* user_ = new ui::TextBox("user");
    ui::TextBox* password_ = (new ui::TextBox("password"))->password();
    ui::TextBox* port_ = new ui::TextBox("port", 6);

    ui::Grid* districts_ = new ui::Grid("districts");
    ui::Grid* units_ = new ui::Grid("units");
    ui::CheckBox* no_districts_;
    ui::FigureBox* unit_count_ = new ui::FigureBox("unit_count", 0, 5);

    ui::date_picker* first_day_ = new ui::date_picker("first_day");
    ui::date_picker* last_day_ = new ui::date_picker("last_day");
    ui::CheckBox* by_service_ = new ui::CheckBox("by_service", "วันรับบริการ");
    ui::CheckBox* by_update_ = new ui::CheckBox("by_update", "วันปรับปรุงข้อมูล");
    ui::btkorin* all_tables_;
};

}  // namespace velmar::datacentre
