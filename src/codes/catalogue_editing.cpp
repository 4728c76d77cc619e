/*
 * Carries out the commands that save, add, remove and map drugs, each after a question to the
 * user. The catalogue table and the working list are separate: `save_drug` writes the list's
 * detail row to the table and then copies the outcome back to the list, whereas adding a drug, or
 * cancelling one already sent, changes only the list until the next save. `map_ndc24_to_tmt` and
 * `empty_catalogue` work on the table directly and leave the list as it is.
 */
#include "codes/catalogue_editing.h"

#include "codes/texts.h"
#include "core/zetudf/dates.h"
#include "core/zetudf/values.h"

namespace velmar::codes {
namespace {

/// A box without digits is no date; a mistyped date must not pass for one.
Date typed_date(std::string_view box) {
    return AllDigit(box).empty() ? Date() : read_date(box);
}

// Works on its own copy of the detail row, so nothing in the list has changed if the save is
// refused later.
Drug with_panel(Drug drug, const PanelTexts& panel, const DateTime& now) {
    drug["hospdrugco"] = trim(drug["hospdrugco"].text());
    drug["productcat"] = left(panel.productcat, 1);
    // The panel shows a code with its meaning, and only the part before the first dash is stored:
    // "E - text" gives "E". A text without a dash gives an empty code.
    drug["ised"] = contains(panel.ised, "-") ? trim(split(panel.ised, '-').front()) : "";
    drug["updateflag"] = left(panel.updateflag, 1);
    drug["datechange"] = d2c(typed_date(panel.datechange));
    drug["dateupdate"] = d2c(typed_date(panel.dateupdate));
    // The panel holds only a day, so the time of saving supplies the hour, minute and second.
    drug["dateeffect"] = ttot({typed_date(panel.dateeffect), now.hour, now.minute, now.second});
    // Clearing the approval time marks the drug as unsent again, so a changed drug has to be sent
    // anew.
    drug["d_send"] = "";
    drug["d_update"] = ttot(now);
    return drug;
}

void show_saved(CatalogueList& list, std::int64_t record, const Drug& drug) {
    for (const char* field : {"tmtid", "ndc24", "unitprice", "updateflag", "d_send"}) {
        list.set(record, field, drug.at(field));
    }
    // An added row whose code was typed in the panel would otherwise never find its drug again.
    if (list.listed(record).text("hospdrugco").empty()) {
        list.set(record, "hospdrugco", drug.at("hospdrugco"));
    }
}

Rows linked_drugs(const Catalogue& catalogue) {
    // One 24-digit code may be linked to several TMT codes; the subquery takes the first by row
    // order. Only drugs with a 24-digit code and no TMT code are selected.
    return catalogue.context.workspace.rows(fmt::format(R"(
        SELECT rowid AS record,
               (SELECT tpucode FROM {1} WHERE dc24 = drug.ndc24 AND relate = '0' ORDER BY rowid) AS tpucode
        FROM {0} drug
        WHERE tmtid = '' AND ndc24 <> '')",
                                                        catalogue.drug_catalog.table(), catalogue.l_drug24tmt.table()));
}

}  // namespace

bool save_drug(const Catalogue& catalogue, CatalogueList& list, const PanelTexts& panel) {
    Context& context = catalogue.context;
    if (!context.dialogs.confirm(texts::save_question)) {
        return false;
    }
    const Drug drug = with_panel(list.detail(), panel, context.clock.now());
    // Tested before `put`, which finds rows by this code; the error leaves both the table and the
    // list unchanged.
    if (drug.at("hospdrugco").text().empty()) {
        throw Error(texts::drug_code_missing);
    }
    DrugWriter(catalogue).put(drug);
    // The detail row and the list follow only after the write, so they do not show a drug as saved
    // when `put` throws.
    list.detail() = drug;
    if (const std::optional<std::int64_t> record = list.current()) {
        show_saved(list, *record, drug);
    }
    return true;
}

std::optional<std::int64_t> add_drug(const Catalogue& catalogue, CatalogueList& list) {
    if (!catalogue.context.dialogs.ask(texts::add_question, Answer::yes)) {
        return std::nullopt;
    }
    return list.append();
}

Removal delete_drug(const Catalogue& catalogue, CatalogueList& list, std::int64_t record) {
    Context& context = catalogue.context;
    const Row listed = list.listed(record);
    const std::string code = trim(listed.text("hospdrugco"));
    const std::string name = trim(listed.text("dname"));
    if (!listed.text("d_send").empty()) {
        if (!context.dialogs.ask(texts::cancel_question(code, name), Answer::yes)) {
            return Removal::declined;
        }
        list.set(record, "updateflag", "D");
        list.move_to(record);
        // Must come after `move_to`, which loads the detail row afresh and would overwrite the
        // flag.
        list.detail()["updateflag"] = "D";
        return Removal::cancelled;
    }
    if (!context.dialogs.ask(texts::delete_question(code, name), Answer::no)) {
        return Removal::declined;
    }
    // `record` numbers a row of the working list, not of the catalogue, so the code has to
    // identify the drug here. All catalogue rows with that code go, whatever their version.
    context.workspace.execute(fmt::format("DELETE FROM {} WHERE trim(hospdrugco) = ?", catalogue.drug_catalog.table()),
                              {code});
    return Removal::deleted;
}

std::optional<std::int64_t> map_ndc24_to_tmt(const Catalogue& catalogue) {
    if (!catalogue.context.dialogs.ask(texts::map_question, Answer::yes)) {
        return std::nullopt;
    }
    Transaction transaction(catalogue.context.workspace);
    TmtDescriber describer(catalogue);
    // One writer serves the whole loop, because each drug has the same ten fields: the three set
    // below and the seven from `describe`.
    DrugWriter writer(catalogue);
    std::int64_t mapped = 0;
    for (const Row& link : linked_drugs(catalogue)) {
        Drug drug{{"productcat", "1"}, {"ised", "E"}, {"updateflag", "A"}};
        describer.describe(drug, link.text("tpucode"));
        // `describe` empties the TMT code when the master list does not know it. Such a drug is
        // not written and not counted, so its row keeps all its values.
        if (!drug["tmtid"].text().empty()) {
            writer.overwrite(link.integer("record"), drug);
            ++mapped;
        }
    }
    transaction.commit();
    return mapped;
}

bool empty_catalogue(const Catalogue& catalogue) {
    Context& context = catalogue.context;
    if (!context.dialogs.ask(texts::empty_catalogue_question, Answer::no)) {
        return false;
    }
    const TableName& table = catalogue.drug_catalog.table();
    context.workspace.execute(fmt::format("DELETE FROM {}", table));
    // The rows are already gone at this point, so a failure to shrink the file is only reported
    // and the result is still true.
    try {
        context.workspace.execute("VACUUM " + quote_name(table.schema));
    } catch (const Error& failure) {
        context.dialogs.tell(texts::not_compacted(failure.what()));
    }
    return true;
}

}  // namespace velmar::codes
