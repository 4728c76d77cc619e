/*
 * Lets the user collect tables, look at the new rows of the selected one and export a package.
 * Collecting fills the workspace through `collect`, and exporting asks for the choice first and
 * then runs `export_package` on it. The grids show what the workspace holds, so the new rows are
 * read again after a collection and after an export. Selecting a past export passes its `recid` on
 * to show that export's counts.
 */
#include <QScopeGuard>

#include "datacentre/collection.h"
#include "datacentre/cut_store.h"
#include "datacentre/package_export.h"
#include "datacentre/ui/frame.h"
#include "datacentre/ui/screens.h"

namespace velmar::datacentre {
namespace {

using namespace ui;

class CollectionScreen : public Frame {
public:
    explicit CollectionScreen(Shell& shell) : Frame(shell, Purpose::package) {
        tables_->on_select([this](const Row&) { show_new_rows(); });
        history_->on_select(
            [this](const Row& sent) { show_counts_of_export(context().workspace, sent.integer("recid")); });
        QWidget* tables =
            tables_card({{"tabname", "FileName"},
                         {.field = "descript", .heading = "Descript", .stretches = true},
                         {.field = "rec_all", .heading = "ทั้งหมด", .format = Format::count, .least_digits = 8},
                         {.field = "rec_new", .heading = "ข้อมูลใหม่", .format = Format::count, .least_digits = 8},
                         tick_column()},
                        grow(rows_, 2));
        assemble(row({grow(column({grow(units_card(), 3), grow(card("ประวัติการส่งออก", {history_}), 2)}), 6),
                      grow(tables, 5)}),
                 new btkorin2("collect", "รวบรวมข้อมูล", "playlist_add_check", [this] { collect_rows(); }),
                 new btkorin2("export", "ส่งออกข้อมูล", "send", [this] { export_rows(); }));
    }

private:
    void start() override {
        Frame::start();
        // The history is opened only if `Frame::start` has not closed the screen.
        if (!is_closed()) {
            history_->show_rows(open_history(context()));
        }
    }

    void collect_rows() {
        ProgressPanel progress(this);
        collect(context(), centre_, criteria(), progress);
        show_new_rows();
    }

    void show_new_rows() {
        // With no table selected, the grid keeps the rows it has.
        if (const std::optional<Row> table = tables_->current_row()) {
            rows_->show_rows(new_rows(context().workspace, listed_table(*table)));
        }
    }

    void export_rows() {
        // Asked before anything changes, so a cancelled choice leaves the screen as it was.
        const std::optional<ExportChoice> choice = ask_for_export(context());
        if (!choice) {
            return;
        }
        // Narrows the list to the ticked tables for the time of the export.
        tables_->show_rows({table_list, "send = 1"});
        // Brings back the full list on each way out, an exception from the export included. As it
        // is declared before the progress panel, it runs after the panel is gone. It runs within a
        // destructor, which no exception may leave, so the queries go through `shell().act`.
        const auto list_all_again = qScopeGuard([this] {
            shell().act([this] {
                tables_->show_rows({table_list});
                show_new_rows();
            });
        });
        ProgressPanel progress(this);
        export_package(context(), *choice, progress);
    }

    // Both grids exist before the constructor body runs, which connects and places them.
    Grid* rows_ = new Grid("rows");
    Grid* history_ = new Grid("history", {{"sent", "วันที่ส่งออก"},
                                          {"period", "วันที่"},
                                          {"num_file", "จำนวนแฟ้ม", Format::count},
                                          {"num_rec", "จำนวนรายการ", Format::count},
                                          {.field = "filename", .heading = "ชื่อไฟล์ที่ส่งออก", .stretches = true}});
};

}  // namespace

Screen* collection_screen(Shell& shell) {
    return new CollectionScreen(shell);
}

}  // namespace velmar::datacentre
