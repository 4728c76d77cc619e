/*
 * Takes a zipped claim set into the workspace and readies it for checking and export.
 * `import_claim_set` clears the last import's tables, loads the files and builds the right and
 * charge maps; a common set then goes through the new-drug offer and `clean_up`. `open_claim_set`
 * and `close_claim_set` reset the shared globals around this, and `visit_period` reads the loaded
 * visits.
 */
#include "claims/claim_set.h"

#include "claims/code_maps.h"
#include "claims/texts.h"
#include "core/new_drugs.h"
#include "core/twelve_file_set.h"
#include "core/unit_config.h"
#include "platform/thai_code_page.h"

namespace velmar::claims {
namespace {

TwelveFileOptions loading(const ClaimImportOptions& options) {
    const bool common = options.kind == ClaimSetKind::common;
    return {.set = FileSet::claims,
            .structures = folders::struc12,
            .structure_prefix = "s12t_",
            .decimals = Decimals::kept,
            .extensions = {".dbf", ".txt", ".csv"},
            // This unit's screen has no choice of encoding: its Thai is read as it is written.
            .encoding = common ? options.encoding : Encoding::thai_code_page,
            .encoding_is_chosen = common,
            .joins_lines = common,
            .cleans_tables = true,
            .identity_to_the_whole_day = true,
            .loose_header = false,
            .upper_case_names = true};
}

void clean_up(Database& workspace) {
    // A character that the Thai code page lacks would reach Brevon as "?".
    workspace.define_function("in_thai_code_page", 1, Purity::pure, [](const Arguments& a) {
        // The round trip turns a character without a place in the code page into "?", which the
        // update of `namepat` below makes a space. A "?" already in the name becomes a space too.
        return Value(from_thai_code_page(to_thai_code_page(a.text(0))));
    });
    // A weight of 3250 becomes 3.25, while 1000 or less stays. With min(rowid) in the query,
    // SQLite takes `person_id` from that same row, so a person listed twice in `pat` gives the
    // first row's number.
    workspace.execute_script(R"(
        -- A weight in grams becomes kilograms.
        UPDATE ipd SET adm_w = round(adm_w / 1000.0, 3) WHERE adm_w > 1000;

        -- 1 is used in hospital, 2 taken home.
        UPDATE dru SET use_status = iif(instr(upper(didname), 'INJ') > 0 OR an <> '', '1', '2') WHERE use_status = '';

        UPDATE pat SET namepat = rtrim(replace(in_thai_code_page(namepat), '?', ' '));

        UPDATE ins SET cid = person.person_id
        FROM (SELECT hn, person_id, min(rowid) FROM pat GROUP BY hn) AS person
        WHERE person.hn = ins.hn)");
}

}  // namespace

void open_claim_set(Context& context, ClaimSetKind kind) {
    clear_mem(context);
    build_code_lists(context, kind);
}

void close_claim_set(Context& context) {
    // Resets only the Globals part of the context; the unit's settings are read afterwards so that
    // the reset cannot wipe them.
    static_cast<Globals&>(context) = {};
    read_unit_config(context);
}

bool import_claim_set(Context& context, const ClaimImportOptions& options, Progress& progress) {
    if (is_blank(options.zip)) {
        context.dialogs.tell(texts::no_zip_chosen);
        return false;
    }
    const ZipReader archive(to_path(trim(options.zip)));
    // Dropped before loading, so that a failed load leaves no old `h_item`, by which the export
    // tells that something was imported.
    for (const char* of_last_import : {"cur12", "re_opip", "h_item", "pre_audit", "tmp_error", "right_rows"}) {
        context.workspace.drop_table(of_last_import);
    }
    if (!load_12_files(context, archive, loading(options), progress)) {
        return false;
    }
    build_right_map(context);
    build_charge_map(context);
    if (options.kind == ClaimSetKind::common) {
        offer_new_drugs(context, drugs_of_claim_set, context.cf_pcucode);
        clean_up(context.workspace);
    }
    return true;
}

Period visit_period(Database& workspace) {
    // Without dated visits the aggregates still give one row, of nulls, so front() has a row to
    // read.
    const Row days = workspace.rows("SELECT min(dateopd), max(dateopd) FROM opd WHERE dateopd <> ''").front();
    return {text2date(days.values().front().text()), text2date(days.values().back().text())};
}

}  // namespace velmar::claims
