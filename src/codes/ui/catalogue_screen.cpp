/*
 * Shows the hospital's drug catalogue as a grid with a detail panel below, and lets the user
 * filter, search and assign codes. The grid displays the rows, while `list_` holds the current
 * record that the panel shows and the pickers change, so each move in the grid is passed on to
 * `list_`. `start` has to create the catalogue and the list before any of the handlers can use
 * them. Filters and searches both end in `show_list`, which brings grid, count and panel into line
 * again.
 */
#include "codes/ui/catalogue_screen.h"

#include "codes/texts.h"
#include "codes/ui/grids.h"
#include "codes/ui/pickers.h"

namespace velmar::codes {

using namespace ui;

namespace {

Columns list_columns() {
    return {
        editable({"hospdrugco", "รหัสยา รพ."}),
        editable(wide("dname", "ชื่อยา รพ.")),
        editable({"unitprice", "ราคาต่อหน่วย", Format::money}),
        editable({.field = "ndc24", .heading = "รหัส 24 หลัก", .least_digits = 24}),
        editable({.field = "tmtid", .heading = "TMTID", .activates = true}),
        editable({"source", "Source"}),
        editable({.field = "d_send", .heading = "วันที่ส่งออก", .least_digits = 10}),
        editable({"updateflag", "Flag"}),
        editable({"send", "Send", Format::tick}),
    };
}

// Sent drugs are pale yellow even when they have a TMT code; unsent ones with a code are pale
// blue, and the rest keep the grid's own colour.
std::optional<QRgb> colour_of(const Row& drug) {
    if (drug.integer("send") == 1) {
        return qRgb(255, 255, 193);
    }
    return drug.text("tmtid").empty() ? std::nullopt : std::optional(qRgb(234, 249, 255));
}

btkorin* picker_button(std::string_view name, const char* tooltip, Action action) {
    auto* button = new btkorin2(name, "บันทึก", "pageview", std::move(action));
    button->setToolTip(tooltip);
    return button;
}

UnitDrug unit_drug(const Row& row) {
    return {row.text("hospdrugco"), row.text("dname")};
}

// The cast relies on the choices standing in the order of `Presence`: all, with, without, as
// `filter` lays them out.
Presence presence_of(const OptionGroup* group) {
    return static_cast<Presence>(group->value());
}

}  // namespace

CatalogueScreen::CatalogueScreen(Shell& shell, DetailKey key)
    : Screen(shell, {.caption = "Drugs Code Mapping ", .modal = true, .size = large}),
      grid_(new Grid("drugs", list_columns())),
      key_(key) {
    describe_grid();
    on_key(Qt::Key_F5, [this] {
        // F5 opens the picker only while the cursor is in the panel's tmtid field.
        if (panel_.has_focus_on("tmtid")) {
            pick_tmt();
        }
    });
}

void CatalogueScreen::describe_grid() {
    // The detail row stays empty, and its dates show today, until the user moves in the list.
    grid_->unstriped()->chosen_colour(std::nullopt)->highlight(colour_of)->selects_only_when_moved();
    grid_->on_select([this](const Row& drug) { select(drug.integer("rowid")); });
    grid_->on_activate([this](const Row& /*drug*/) {
        if (grid_->current_field() == "tmtid") {
            pick_tmt();
        }
    });
    grid_->on_edit([this](const Row& drug) {
        // Only the tick goes straight to the list from here, by the row's rowid and its new state.
        if (grid_->current_field() == "send") {
            list_->tick(drug.integer("rowid"), drug.integer("send") == 1);
        }
    });
}

OptionGroup* CatalogueScreen::filter(std::string_view name, const char* with, const char* without) {
    return (new OptionGroup(name, {"ทั้งหมด", with, without}))->on_change([this] { sh_list(); });
}

TextBox* CatalogueScreen::search_box(std::string_view name, int characters,
                                     void (CatalogueList::*search)(std::string_view)) {
    auto* box = new TextBox(name, characters);
    return box->on_change([this, box, search] {
        // A search replaces the filters instead of adding to them, so the three groups go back to
        // their first choice, "all", to match what the grid will show.
        for (OptionGroup* group : {ndc24_filter_, tmt_filter_, sent_filter_}) {
            group->set(0);
        }
        (*list_.*search)(box->value());
        show_list();
    });
}

// The caller supplies the widget beside the count and the bottom row of buttons; everything else
// is laid out here. The first argument of `panel_.lay_out` pairs a field's name with the widget
// that belongs to it.
void CatalogueScreen::lay_out_with(QWidget* beside_count, const Items& buttons) {
    const auto heading = [](const char* text) { return new Label(text, Role::heading); };
    QLayout* detail = panel_.lay_out({
        {"tmtid", picker_button("pick_tmt", "ค้นหารหัส TMT", [this] { pick_tmt(); })},
        {"unitprice", new Label("บาท")},
        {"ndc24", picker_button("pick_ndc24", "ค้นหารหัส 24 หลัก", [this] { pick_ndc24(); })},
    });
    lay_out({
        grow(card({
            row({heading("รหัส 24 หลัก"), ndc24_filter_, spring(), heading("รหัส TMT"), tmt_filter_, spring(),
                 heading("การส่งข้อมูล"), sent_filter_}),
            row({"ชื่อยา", search_box("find_name", 36, &CatalogueList::search_name), "รหัสยา รพ.",
                 search_box("find_code", 14, &CatalogueList::search_code), spring(), "จำนวน", count_, "รายการ",
                 beside_count}),
            grid_,
        })),
        card("Drug Catalog Detail", {detail}),
        row(buttons),
    });
}

void CatalogueScreen::start() {
    // Without the stored catalogue the screen closes at once, before the panel or the grid is
    // given any data.
    if (!catalogue_.emplace(context()).drug_catalog.exists()) {
        leave();
        return;
    }
    panel_.bind(list_.emplace(*catalogue_, key_), context().clock.today());
    grid_->show_rows(CatalogueList::rows());
    count_->set(grid_->row_count());
    grid_->setFocus();
}

void CatalogueScreen::closing() {
    // The list was built on the catalogue, so it has to go first.
    list_.reset();
    catalogue_.reset();
}

void CatalogueScreen::sh_list() {
    list_->sh_list({presence_of(ndc24_filter_), presence_of(tmt_filter_), presence_of(sent_filter_)});
    show_list();
}

void CatalogueScreen::show_list() {
    grid_->show_rows(CatalogueList::rows());
    count_->set(grid_->row_count());
    // The grid reports a selection only when the user moves, so the first row is made current here
    // by hand. With no rows there is nothing to move to, and the panel is still refreshed.
    if (const std::optional<Row> first = grid_->current_row()) {
        list_->move_to(first->integer("rowid"));
    }
    panel_.show_data();
}

void CatalogueScreen::select(std::int64_t record) {
    list_->move_to(record);
    panel_.show_data();
}

// Gives the grid's current row, or tells the user to choose a drug when there is none.
std::optional<Row> CatalogueScreen::chosen_drug() {
    std::optional<Row> drug = grid_->current_row();
    if (!drug) {
        // After the start the grid has a current row but `list_` may have none. Selecting it here
        // makes sure that a picked code goes to the drug that the picker names.
        dialogs().tell(texts::no_drug_chosen);
    } else if (!list_->current()) {
        select(drug->integer("rowid"));
    }
    return drug;
}

void CatalogueScreen::pick_tmt() {
    if (const std::optional<Row> drug = chosen_drug()) {
        // The picker answers through the callback, and an empty answer leaves the drug as it was.
        // From the chosen product, tpucode is what becomes the drug's TMT code.
        shell().show(dru_hos2tmt(shell(), unit_drug(*drug)), [this](const std::optional<Row>& list_item) {
            if (list_item) {
                list_->take_tmt(list_item->text("tpucode"));
                panel_.show_data();
            }
        });
    }
}

void CatalogueScreen::pick_ndc24() {
    if (const std::optional<Row> drug = chosen_drug()) {
        shell().show(dru_drugc24(shell(), unit_drug(*drug)), [this](const std::optional<Row>& list_item) {
            if (list_item) {
                // Here the picked row's std_code is taken, and the text boxes are refreshed to
                // show it.
                list_->take_ndc24(list_item->text("std_code"));
                panel_.show_text_boxes();
            }
        });
    }
}

}  // namespace velmar::codes
