#include "claims/claim_export.h"

#include <algorithm>
#include <array>

#include "claims/code_maps.h"
#include "claims/texts.h"
#include "core/working_tables.h"
#include "platform/table_files.h"
#include "platform/thai_code_page.h"

namespace velmar::claims {
namespace {

/// The files other than INS that lose the rows of persons without a valid right.
constexpr std::array<std::string_view, 11> filtered_files{"PAT", "OPD", "OOP", "ODX", "IPD", "ORF",
                                                          "DRU", "CHT", "CHA", "AER", "ADP"};
constexpr std::string_view valid_main_rights = "'UCS', 'OFC', 'SSS', 'LGO', 'QRM', 'STP'";
constexpr std::string_view without_valid_right = "hn NOT IN (SELECT hn FROM valid_holders)";

bool loses_rows(std::string_view file) {
    return std::ranges::count(filtered_files, file) > 0;
}

Strings file_names(Database& workspace) {
    return workspace.texts("SELECT tabname FROM cur12 GROUP BY tabname ORDER BY min(rowid)");
}

/// The persons whose rights, once the right map has converted them, hold a valid main right: only they are sent.
/// Gives the number of rows of rights with a visit number that are left out, which the rebuilt INS would hold.
std::int64_t list_valid_holders(Database& workspace) {
    workspace.select_into("valid_holders", fmt::format("SELECT hn, inscl, {} AS seq FROM ins",
                                                       workspace.has_field("ins", "seq") ? "seq" : "''"));
    convert_right_codes(workspace, "valid_holders");
    const std::int64_t with_visit = workspace.execute(
        fmt::format("DELETE FROM valid_holders WHERE inscl NOT IN ({}) AND trim(seq) <> ''", valid_main_rights));
    workspace.execute(fmt::format("DELETE FROM valid_holders WHERE inscl NOT IN ({})", valid_main_rights));
    workspace.create_index("valid_holders", {"hn"});
    return with_visit;
}

/// The rows of each file that the export leaves out for want of a valid right. INS is counted as it is sent, a row
/// for each visit and admission: its rows with a visit number, and the visits and admissions left out of persons
/// who have a row of rights to copy.
texts::FileCounts rows_left_out(Database& workspace, std::int64_t rights_with_visit) {
    texts::FileCounts left_out;
    for (const std::string& file : file_names(workspace)) {
        if (file == "INS" && workspace.has_table("ins")) {
            std::int64_t rows = rights_with_visit;
            for (const char* care : {"opd", "ipd"}) {
                if (workspace.has_table(care)) {
                    rows +=
                        workspace.count(care, fmt::format("{} AND hn IN (SELECT hn FROM ins)", without_valid_right));
                }
            }
            left_out.push_back({file, rows});
        } else if (loses_rows(file) && workspace.has_table(file) && workspace.has_field(file, "hn")) {
            left_out.push_back({file, workspace.count(file, without_valid_right)});
        }
    }
    return left_out;
}

std::int64_t rows_of(const texts::FileCounts& counts, std::string_view file) {
    const auto found = std::ranges::find(counts, file, &texts::FileCount::file);
    return found == counts.end() ? 0 : found->rows;
}

/// Tells which rights leave their persons out, and lets the user stop to map them. False when the user stops.
bool agree_to_leave_out(Context& context, const texts::FileCounts& left_out) {
    Workspace& workspace = context.workspace;
    if (std::ranges::all_of(left_out, [](const texts::FileCount& file) { return file.rows == 0; })) {
        return true;
    }
    Strings rights = workspace.texts(fmt::format(
        "SELECT DISTINCT trim(inscl) FROM ins WHERE {} AND trim(inscl) <> '' ORDER BY 1", without_valid_right));
    // Also those whose rows of rights hold a blank code.
    constexpr std::string_view without_right = "hn NOT IN (SELECT hn FROM ins WHERE trim(inscl) <> '')";
    if (workspace.count("opd", without_right) + workspace.count("ipd", without_right) +
            workspace.count("pat", without_right) >
        0) {
        rights.push_back(texts::no_right_code);
    }
    const std::int64_t persons = workspace
                                     .value(fmt::format(R"(
        SELECT count(*) FROM (SELECT hn FROM pat UNION SELECT hn FROM opd UNION SELECT hn FROM ipd)
        WHERE {})",
                                                        without_valid_right))
                                     .integer();
    return context.dialogs.ask(
        texts::leave_out_question(rights, persons, rows_of(left_out, "OPD"), rows_of(left_out, "IPD")), Answer::no);
}

void offer_right_use(Context& context, ClaimSetKind kind) {
    const std::string unclaimed = fmt::format(R"(
        uuc = '2' AND hn IN (SELECT hn FROM ins
                             WHERE trim(inscl) IN (SELECT pttype FROM map_ins WHERE substr(name, 1, 3) IN ({}))))",
                                              kind == ClaimSetKind::common ? "'OFC', 'LGO', 'STP'" : "'OFC', 'LGO'");
    Workspace& workspace = context.workspace;
    const std::int64_t rows = workspace.count("opd", unclaimed) + workspace.count("ipd", unclaimed);
    if (rows > 0 && context.dialogs.ask(texts::right_use_question(rows), Answer::yes)) {
        workspace.execute("UPDATE opd SET uuc = '1' WHERE " + unclaimed);
        workspace.execute("UPDATE ipd SET uuc = '1' WHERE " + unclaimed);
    }
}

void replace_short_drug_codes(Database& workspace) {
    workspace.execute("UPDATE dru SET didstd = ?, didname = ? WHERE instr(errcode, 'DR01') > 0",
                      {std::string(24, '9'), texts::unnamed_essential_drug});
}

/// Adds to `ins_export` the person's first valid right for each row of OPD or IPD, with that row's numbers.
void add_right_per_row(Database& workspace, std::string_view table, std::string_view seq, std::string_view an) {
    Strings carried = names_of(file_fields(workspace, "ins"));
    std::erase_if(carried, [](const std::string& name) { return name == "seq" || name == "an"; });
    workspace.execute(fmt::format(R"(
        INSERT INTO ins_export (seq, an, {})
        SELECT {}, {}, {} FROM {} AS care JOIN first_rights AS held USING (hn) ORDER BY care.rowid)",
                                  quote_names(carried), seq, an, quote_names(carried, "held"), TableName(table)));
}

/// Leaves each person's first valid right in `first_rights`.
void keep_valid_rights_per_visit(Database& workspace) {
    workspace.execute(fmt::format("DELETE FROM ins_export WHERE inscl NOT IN ({})", valid_main_rights));
    workspace.select_into("first_rights",
                          "SELECT * FROM ins_export WHERE rowid IN (SELECT min(rowid) FROM ins_export GROUP BY hn)");
    workspace.create_index("first_rights", {"hn"});
    workspace.execute("DELETE FROM ins_export WHERE seq = ''");
    add_right_per_row(workspace, "opd", "care.seq", "held.an");
    add_right_per_row(workspace, "ipd", "''", "care.an");
}

Selection rows_to_write(Database& workspace, ClaimSetKind kind, const std::string& file) {
    Selection rows{file == "INS" ? "ins_export" : file};
    if (kind == ClaimSetKind::common) {
        rows.columns = quote_names(names_of(file_fields(workspace, file)));
        if (loses_rows(file)) {
            rows.condition = "hn IN (SELECT hn FROM first_rights)";
        }
    }
    return rows;
}

void append_value(std::string& line, const Statement& row, int column, const Field& field) {
    if (field.type == FieldType::number) {
        line += fixed(row.value(column).number(), field.decimals);
        return;
    }
    // From a .dbf or .csv member a text may bring what would here end its value or its line.
    std::ranges::replace_copy_if(
        row.text_view(column), std::back_inserter(line), [](char c) { return c == '|' || c == '\r' || c == '\n'; },
        ' ');
}

void write_text(SafeFile& file, Statement& rows, ClaimSetKind kind) {
    const Fields fields = rows.fields();
    if (kind == ClaimSetKind::common) {
        file.write(upper(join(names_of(fields), "|")) + "\r\n");
    }
    for (std::string line; rows.next(); line.clear()) {
        for (int column = 0; column < std::ssize(fields); ++column) {
            append_value(line, rows, column, fields[column]);
            line += column + 1 < std::ssize(fields) ? "|" : "\r\n";
        }
        file.write(kind == ClaimSetKind::common ? line : to_thai_code_page(line));
    }
}

/// Gives the rows written into each file.
texts::FileCounts write_files(Database& workspace, ClaimSetKind kind, ExportForm form, const Path& folder,
                              Progress& progress) {
    const Strings names = file_names(workspace);
    SafeFileSet files;
    texts::FileCounts counts;
    for (std::size_t written = 0; written < names.size(); ++written) {
        const std::string& name = names[written];
        progress.step(texts::writing(name));
        progress.advance(static_cast<std::int64_t>(written), std::ssize(names));
        const Selection selection = rows_to_write(workspace, kind, name);
        counts.push_back({name, workspace.count(selection.table, selection.condition)});
        Statement rows = workspace.prepare(selection.query());
        if (form == ExportForm::dbf) {
            files.add(folder / to_path(name + ".dbf")).write(dbf_bytes(rows));
        } else {
            write_text(files.add(folder / to_path(name + ".txt")), rows, kind);
        }
    }
    files.commit();
    return counts;
}

}  // namespace

void export_claim_set(Context& context, ClaimSetKind kind, ExportForm form, Progress& progress) {
    Workspace& workspace = context.workspace;
    if (!workspace.has_table("h_item")) {
        context.dialogs.tell(texts::nothing_imported);
        return;
    }
    save_code_maps(context);
    texts::FileCounts left_out;
    if (kind == ClaimSetKind::common) {
        left_out = rows_left_out(workspace, list_valid_holders(workspace));
        if (!agree_to_leave_out(context, left_out)) {
            return;
        }
    }
    offer_right_use(context, kind);
    if (!context.dialogs.ask(kind == ClaimSetKind::common ? texts::export_question : texts::vug_export_question,
                             Answer::yes)) {
        return;
    }
    replace_short_drug_codes(workspace);
    convert_charge_codes(workspace);

    const std::optional<Path> chosen = context.dialogs.choose_folder();
    if (!chosen) {
        return;
    }
    const Path folder = *chosen / to_path("VUG" + d2c(context.clock.today()));
    make_folder(folder);
    workspace.select_into("ins_export", Selection{"ins"}.query());
    convert_right_codes(workspace, "ins_export");
    if (kind == ClaimSetKind::common) {
        keep_valid_rights_per_visit(workspace);
    }
    const texts::FileCounts written = write_files(workspace, kind, form, folder, progress);
    context.dialogs.tell(texts::exported(folder, written, left_out));
}

}  // namespace velmar::claims
