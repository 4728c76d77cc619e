/*
 * Moves drugs between the catalogue and Excel workbooks. Both imports run through import_drugs: it
 * asks, converts the whole sheet, asks again with the number of rows, and then stores them in one
 * transaction. An ImportKind carries what differs between the two, above all how a row is stored.
 * The export runs the other way: it collects the ticked rows, writes them item by item to a
 * workbook named after the unit and the day, and then stamps d_send.
 */
#include "codes/catalogue_workbooks.h"

#include "codes/exchange_rows.h"
#include "codes/texts.h"
#include "core/texts.h"
#include "core/unit_config.h"
#include "core/zetudf/dates.h"

namespace velmar::codes {
namespace {

enum class Outcome { added, changed, skipped };

struct ImportKind {
    Approval approval;
    // Runs before the cells are converted, so it has seen the sheet even when a cell is then
    // refused.
    std::function<void(const Sheet&)> after_reading;
    Outcome (*store)(DrugWriter& writer, const Drug& drug);
};

// Never gives Outcome::changed: a version that is already held is left as it stands.
Outcome store_version(DrugWriter& writer, const Drug& drug) {
    if (writer.holds_version(drug)) {
        return Outcome::skipped;
    }
    writer.insert(drug);
    return Outcome::added;
}

Outcome store_by_code(DrugWriter& writer, const Drug& drug) {
    return writer.put(drug) ? Outcome::added : Outcome::changed;
}

std::optional<SheetDrugs> read_chosen_workbook(const Catalogue& catalogue, const ImportKind& kind) {
    Context& context = catalogue.context;
    if (!context.dialogs.ask(texts::import_drugs_question, Answer::yes)) {
        return std::nullopt;
    }
    // Each step runs only when the one before gave a value, so the last check covers a cancelled
    // choice, missing items and an unread sheet alike.
    const std::optional<Path> file = context.dialogs.choose_file({"xls"});
    const std::optional<Fields> items = file ? exchange_items(context) : std::nullopt;
    const std::optional<Sheet> sheet = items ? import_excel(context, *file, "sheet0") : std::nullopt;
    if (!sheet) {
        return std::nullopt;
    }
    kind.after_reading(*sheet);
    return drugs_of_sheet(catalogue, *sheet, *items, kind.approval);
}

bool import_drugs(const Catalogue& catalogue, const ImportKind& kind) {
    Context& context = catalogue.context;
    const std::optional<SheetDrugs> read = read_chosen_workbook(catalogue, kind);
    // The whole sheet has been converted by now, so a cell of the wrong kind throws before the
    // transaction opens.
    if (!read || !context.dialogs.ask(texts::import_rows_question(read->drugs.size()), Answer::yes)) {
        return false;
    }
    Transaction transaction(context.workspace);
    DrugWriter writer(catalogue);
    std::map<Outcome, std::int64_t> counts;
    for (const Drug& drug : read->drugs) {
        ++counts[kind.store(writer, drug)];
    }
    transaction.commit();
    // An outcome that never occurred counts as 0 here, because the map adds it on access. Skipped
    // rows are not reported.
    context.dialogs.tell(texts::drugs_imported(counts[Outcome::added], counts[Outcome::changed], read->buddhist_dates));
    return true;
}

Path exchange_workbook(Context& context) {
    // The configured code is kept in the context as well; without a configured unit, the code
    // already there is used.
    if (const std::optional<Unit> unit = configured_unit(context)) {
        context.cf_pcucode = trim(unit->code);
    }
    // The code becomes part of a file name, hence letters and digits only. An empty code passes,
    // and the name then begins with DrugN_.
    if (!context.cf_pcucode.empty() && !is_alphanumeric(context.cf_pcucode)) {
        throw Error(core_texts::unusable_unit_code(context.cf_pcucode));
    }
    const std::string name = fmt::format("{}DrugN_{}.xls", context.cf_pcucode, d2c(context.clock.today()));
    return context.dfPath.file(name, folders::data);
}

void write_workbook(const Catalogue& catalogue, const Rows& rows, const Fields& items, const Path& file) {
    XlsWriter workbook(file, items);
    TmtDescriber describer(catalogue);
    for (const Row& row : rows) {
        Drug drug = drug_of(row);
        describer.describe(drug, row.text("tmtid"));
        workbook.add_row(exchange_row(drug, items));
    }
    workbook.commit();
}

}  // namespace

bool import_approved_drugs(const Catalogue& catalogue) {
    return import_drugs(catalogue, {Approval::read_into_d_send, [](const Sheet&) {}, store_version});
}

bool import_unit_drugs(const Catalogue& catalogue, const std::function<void(const Selection&)>& browse) {
    const auto show = [&](const Sheet& sheet) {
        if (!sheet.lines().empty()) {
            sheet.copy_to(catalogue.context.workspace, "xlResults");
            browse({"xlResults"});
        }
    };
    return import_drugs(catalogue, {Approval::ignored, show, store_by_code});
}

void export_ticked_drugs(const Catalogue& catalogue) {
    Context& context = catalogue.context;
    // Comes first so that an unusable unit code throws before the user is asked.
    const Path file = exchange_workbook(context);
    // Serves both the reading and the stamping, so the two must keep the same condition. Rows are
    // matched by hospdrugco, and a null tmtid fails the test just as an empty one does.
    const Selection ticked{catalogue.drug_catalog.table(),
                           "hospdrugco IN (SELECT hospdrugco FROM tmp_drug_map WHERE send = 1 AND tmtid <> '')"};
    const Rows rows = context.workspace.rows(ticked.query());
    if (!context.dialogs.ask(texts::export_question(rows.size()), Answer::yes)) {
        return;
    }
    const std::optional<Fields> items = exchange_items(context);
    if (!items) {
        return;
    }
    write_workbook(catalogue, rows, *items, file);
    // Stamps only after the workbook has been written: if writing throws, d_send keeps its former
    // value.
    context.workspace.execute(fmt::format("UPDATE {} SET d_send = ? WHERE {}", ticked.table, ticked.condition),
                              {ttot(context.clock.now())});
    context.dialogs.tell(texts::exported(file));
}

}  // namespace velmar::codes
