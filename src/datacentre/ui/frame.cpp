/*
 * Runs what the screens of both purposes share: login, choice of units and period, and the table
 * list. The ticks live in workspace tables: toggles and district edits change co_ampur and
 * pcu_all, and the unit grid and the count are then read again from there. A derived constructor
 * hands its own middle part to assemble, and start opens the table list before it fills in the
 * dates and the saved login. The unit lists come with the first successful connect_to_centre,
 * which also ticks all districts.
 */
#include "datacentre/ui/frame.h"

#include "core/clinic_question.h"
#include "datacentre/texts.h"
#include "store_export/ui/ticked_rows.h"

namespace velmar::datacentre {

using namespace ui;

namespace {

// Captions name what the next click will do, not the present state, so a list with everything
// ticked shows one of the two untick texts.
constexpr const char* tick_all = "เลือกทั้งหมด";
constexpr const char* untick_tables = "ยกเลิกการเลือก";
constexpr const char* untick_districts = "ยกเลิกการเลือกทั้งหมด";

}  // namespace

Frame::Frame(Shell& shell, Purpose purpose)
    : Screen(shell, {.caption = "รวบรวมข้อมูลส่ง Tulk.", .modal = true, .size = large}),
      purpose_(purpose),
      no_districts_(new CheckBox("all_districts", untick_districts)),
      all_tables_(new btkorin("all_tables", tick_all, "done_all", [this] { toggle_all_tables(); })) {
    no_districts_->on_change([this] { toggle_all_districts(); });
    // Each handler names its own basis instead of reversing the box, so a click on the box that is
    // already ticked leaves it ticked.
    by_service_->on_change([this] { choose_basis(Basis::service_date); });
    by_update_->on_change([this] { choose_basis(Basis::update_date); });
    choose_basis(purpose == Purpose::package ? Basis::service_date : Basis::update_date);
    on_key(Qt::Key_F5, [this] { offer_clinic_copy(context()); });
}

void Frame::assemble(Item work, btkorin* collect, btkorin* finish) {
    lay_out({connection_card(), grow(work),
             row({by_service_, by_update_, first_day_, "ถึง", last_day_, collect, spring(), finish, exit_button()})});
}

QWidget* Frame::connection_card() {
    password_->setStyleSheet("lineedit-password-character: 35");
    return card({row({"Server : ", grow(server_), "DB Name : ", grow(database_), "Username : ", grow(user_),
                      "Password : ", grow(password_), "Port :", port_,
                      new btkorin2("connect", "Connect", "link", [this] { connect_to_centre(); })})});
}

QWidget* Frame::units_card() {
    districts_->set_columns({{.field = "ampur", .heading = "อำเภอ", .stretches = true}, tick_column()});
    // The ticks must reach ampsend before the grid is read again, since offered_units selects by
    // ampsend alone.
    districts_->on_edit([this](const Row&) {
        follow_districts(context().workspace);
        show_units();
    });
    units_->set_columns({{"hospcode", "PcuCode"},
                         {.field = "hospname", .heading = "ชื่อหน่วยบริการ", .stretches = true},
                         {"ampur", "อำเภอ"},
                         tick_column()});
    // A unit's own tick does not change which units are offered, so a new count is enough.
    units_->on_edit([this](const Row&) { count_units(); });
    return card({row({new Label("เลือกหน่วยบริการที่ต้องการส่ง", Role::heading), spring(), no_districts_, "จำนวนหน่วยบริการ",
                      unit_count_}),
                 row({grow(districts_, 3), grow(units_, 8)})});
}

QWidget* Frame::tables_card(Columns columns, Item below) {
    tables_->set_columns(std::move(columns));
    return card({row({new Label("เลือกแฟ้มที่ต้องการส่ง", Role::heading), spring(), all_tables_}), grow(tables_, 3), below});
}

Column Frame::tick_column() const {
    return store_export::send_tick(purpose_ == Purpose::package ? "ส่ง" : "ตรวจ");
}

void Frame::start() {
    // Without the table list there is nothing to show, so the screen closes before any box is
    // filled.
    if (!open_table_list(context(), purpose_)) {
        leave();
        return;
    }
    tables_->show_rows({table_list});
    first_day_->set_date(context().clock.today());
    last_day_->set_date(context().clock.today());

    const Login login = saved_login(context().dfPath);
    server_->set(login.server);
    database_->set(login.database);
    user_->set(login.user);
    password_->set(login.password);
    port_->set(login.port);
}

void Frame::closing() {
    centre_ = {};
    context().workspace.close_all();
}

// Reading one box is enough, because choose_basis sets both boxes to opposite values.
Criteria Frame::criteria() const {
    return {first_day_->value(), last_day_->value(), by_service_->value() ? Basis::service_date : Basis::update_date};
}

// The state is the flag, not the rows: ticks set by hand do not change it. The first press turns
// false into true and ticks all tables, whatever was ticked before.
void Frame::toggle_all_tables() {
    all_tables_ticked_ = !all_tables_ticked_;
    tick_all_tables(context().workspace, all_tables_ticked_);
    all_tables_->set_caption(all_tables_ticked_ ? untick_tables : tick_all);
}

void Frame::connect_to_centre() {
    const Login login{server_->value(), database_->value(), user_->value(), password_->value(), port_->value()};
    // Nothing that was collected through the connection before stands beside its failure.
    const auto forget_collection = [this] {
        clear_counts(context().workspace);
        tables_->refresh();
        forget_results();
    };
    bool connected = false;
    try {
        connected = datacentre::connect(context(), centre_, login, purpose_);
    } catch (const Error&) {
        // Failure arrives in two ways, as an exception or as a false result, and both must clear
        // the old counts. The exception goes on to the caller afterwards.
        forget_collection();
        throw;
    }
    if (!connected) {
        forget_collection();
        return;
    }
    districts_->show_rows({"co_ampur"});
    // toggle_all_districts reads this box, so it is cleared first; otherwise a box left ticked
    // would untick every district of the new list.
    no_districts_->set(false);
    toggle_all_districts();
    const HealthUnit own = own_unit(context().workspace);
    dialogs().tell(texts::connected(own.name, own.code));
}

void Frame::show_units() {
    units_->show_rows(offered_units());
    count_units();
}

// Counts units whose own tick and district tick are both set. With 12 units on show and 3 of them
// ticked, the box reads 3.
void Frame::count_units() {
    unit_count_->set(static_cast<double>(chosen_units(context().workspace).size()));
}

// The box works in reverse: ticked means that no district is chosen, hence the negation.
void Frame::toggle_all_districts() {
    tick_all_districts(context().workspace, !no_districts_->value());
    no_districts_->setText(no_districts_->value() ? tick_all : untick_districts);
    show_units();
}

void Frame::choose_basis(Basis basis) {
    by_service_->set(basis == Basis::service_date);
    by_update_->set(basis == Basis::update_date);
}

}  // namespace velmar::datacentre
