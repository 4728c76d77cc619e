/*
 * Reads a fund's member file into a workspace table of its own and merges that table into ins_pt.
 * One fund comes as text lines with fixed positions, the other two as .dbf tables, and sources_of
 * maps both shapes onto the same target fields. choose_member_file has to run before
 * merge_members, which first reduces the file to one row for each citizen number in the table
 * members. It then updates outdated rows, inserts missing ones and drops members, all in one
 * transaction.
 */
#include "claims/member_files.h"

#include <algorithm>

#include "claims/texts.h"
#include "core/settings.h"
#include "core/zetudf/dates.h"
#include "core/zetudf/tables.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/table_files.h"

namespace velmar::claims {
namespace {

// The code is both the maininscl value in ins_pt and the ending of the member table's name.
// Changing one would cut the fund off from the rows it has already stored.
std::string code_of(Fund fund) {
    return fund == Fund::OFC ? "OFC" : fund == Fund::LGO ? "LGO" : "SSS";
}

/// For each field of `ins_pt` that a fund fills, how it is read from a member row.
using Sources = std::vector<std::pair<std::string, std::string>>;

// Each first name must be a field of ins_pt, because stage_members uses the result of find_field
// without a test.
Sources sources_of(Fund fund) {
    if (fund == Fund::SSS) {
        return {{"cid", "cid"},     {"title", "title"},         {"fname", "fname"},
                {"lname", "lname"}, {"birthdate", "birthdate"}, {"expdate", "expdate"}};
    }
    // The blank added to name makes instr find one even in a single word. "Ann Lee" splits at
    // position 4 into "Ann" and "Lee", once the blanks are trimmed in stage_members, while "Ann"
    // alone gives an empty lname.
    return {
        {"hn", "hn"},
        {"cid", "pid"},
        {"title", "kumnum"},
        {"fname", "substr(trim(name), 1, instr(trim(name) || ' ', ' '))"},
        {"lname", "substr(trim(name), instr(trim(name) || ' ', ' '))"},
        {"birthdate", "d2c(dob)"},
        {"sex", "sex"},
        {"regdate", "d2c(regdatetim)"},
        {"startdate", "d2c(dateeff)"},
        {"expdate", "d2c(dateexp)"},
        {"cspid", "cspid"},
        {"csname", "csname"},
        {"lastupd", fund == Fund::LGO ? "ttot(lastupd)" : "''"},
    };
}

// These are the columns that sources_of reads for the two .dbf funds. Keep both in step, so that a
// missing column is reported on loading and not as an SQL error during the merge.
Strings needed_fields(Fund fund) {
    Strings fields = split("pid hn kumnum name dob sex regdatetim dateeff dateexp cspid csname", ' ');
    if (fund == Fund::LGO) {
        fields.emplace_back("lastupd");
    }
    return fields;
}

/// The Buddhist-era date that begins so many characters before the line's end, and after the citizen number.
std::string date_from_end(std::string_view line, std::size_t characters) {
    // Both dates are counted from the end: 16 takes the first eight of the last sixteen
    // characters, 8 the last eight. The length test keeps digits of the citizen number from being
    // read as a date, so the expiry date needs a line of at least 29 characters.
    return length(line) < 13 + characters ? "" : d2c(engthai(date_Brevon(left(right(line, characters), 8))));
}

void load_member_lines(Database& workspace, const TableName& table, const Path& file) {
    constexpr std::size_t longest_line = 200;
    Transaction transaction(workspace);
    const Fields fields = parse_fields("cid C(13), title C(15), fname C(25), lname C(25), expdate D, birthdate D");
    workspace.create_table(table, fields);
    Statement insert = workspace.prepare_insert(table, names_of(fields));
    for (const std::string& read : read_settings(file)) {
        // Trailing blanks must go, since they would shift the dates counted from the line's end.
        const std::string line = trim(left_view(first_field(read), longest_line));
        if (!line.empty()) {
            insert.run({trim(left(line, 13)), trim(middle(line, 26, 15)), trim(middle(line, 41, 25)),
                        trim(middle(line, 71, 25)), date_from_end(line, 16), date_from_end(line, 8)});
        }
    }
    // One full citizen number is enough to accept the file. Lines without one are loaded too.
    if (workspace.count(table, "length(AllDigit(cid)) = 13") == 0) {
        throw Error(texts::no_member_lines);
    }
    transaction.commit();
}

/// `members`: for each citizen number, in the order of the file, the first of its newest rows as `ins_pt` holds it.
void stage_members(Database& workspace, Fund fund, const Fields& stored, std::string_view stamp) {
    Strings columns;
    for (const auto& [field, source] : sources_of(fund)) {
        const Field& target = *find_field(stored, field);
        // Text is fitted to the column width of ins_pt, with null as ''. The outer rtrim removes a
        // blank on which the cut may end. Other types pass as they are read.
        columns.push_back(
            target.type == FieldType::text
                ? fmt::format("rtrim(substr(trim(ifnull({}, '')), 1, {})) AS {}", source, target.width, field)
                : fmt::format("{} AS {}", source, field));
    }
    workspace.select_into("members",
                          fmt::format(R"(
        SELECT * FROM (SELECT *, row_number() OVER (PARTITION BY cid ORDER BY {} DESC, line) AS place,
                              min(line) OVER (PARTITION BY cid) AS first_line
                       FROM (SELECT rowid AS line, {} FROM {}))
        WHERE place = 1
        ORDER BY first_line)",
                                      stamp, join(columns, ", "), member_rows(fund).table),
                          {}, stored);
}

/// Gives the number of rows added.
std::int64_t write_members(Database& workspace, Fund fund, const TableName& rights, std::string_view stamp,
                           const std::string& now) {
    Strings fields;
    std::ranges::transform(sources_of(fund), std::back_inserter(fields), &Sources::value_type::first);
    // Only this fund's row of a person is touched, so rights from other funds stay. An equal stamp
    // changes nothing, so merging the same file again leaves the rows and their d_update alone.
    workspace.execute(fmt::format(R"(
        UPDATE {0} AS stored SET ({1}, d_update) = ({2}, ?2)
        FROM members
        WHERE stored.cid = members.cid AND stored.maininscl = ?1 AND stored.{3} < members.{3})",
                                  rights, quote_names(fields), quote_names(fields, "members"), stamp),
                      {code_of(fund), now});
    // The count returned is that of the insert alone, so updated members are not in it.
    return workspace.execute(fmt::format(R"(
        INSERT INTO {0} ({1}, maininscl, d_update)
        SELECT {1}, ?1, ?2 FROM members WHERE cid NOT IN (SELECT cid FROM {0} WHERE maininscl = ?1) ORDER BY rowid)",
                                         rights, quote_names(fields)),
                             {code_of(fund), now});
}

}  // namespace

Selection open_rights_table(Context& context) {
    opf(context, "ins_pt", folders::program);
    return {.table = "ins_pt", .columns = "*, title || fname || ' ' || lname AS flname"};
}

std::optional<Path> choose_member_file(Context& context, Fund fund) {
    const TableName table = member_rows(fund).table;
    // The old rows go before the dialog opens. After a cancelled choice there is no table, and
    // merge_members says so instead of merging an earlier file.
    context.workspace.drop_table(table);
    std::optional<Path> file = context.dialogs.choose_file({.extensions = fund == Fund::SSS ? "txt" : "dbf"});
    if (file && fund == Fund::SSS) {
        load_member_lines(context.workspace, table, *file);
    } else if (file) {
        load_table_with(context.workspace, table, *file, needed_fields(fund));
    }
    return file;
}

Selection member_rows(Fund fund) {
    return {"members_" + code_of(fund)};
}

std::optional<std::int64_t> merge_members(Context& context, Fund fund, Progress& progress) {
    Workspace& workspace = context.workspace;
    if (!workspace.has_table(member_rows(fund).table)) {
        context.dialogs.tell(texts::no_member_file);
        return std::nullopt;
    }
    const std::optional<StoredTables> stored = opff(context, "ins_pt", folders::program);
    if (!stored) {
        return std::nullopt;
    }
    const TableName rights = stored->table("ins_pt");
    // Only LGO rows carry a filled lastupd. For the other two funds the later expiry date has to
    // show which row is newer.
    const std::string_view stamp = fund == Fund::LGO ? "lastupd" : "expdate";
    progress.step(texts::merging);
    Transaction transaction(workspace);
    stage_members(workspace, fund, workspace.fields(rights), stamp);
    progress.advance(1, 2);
    const std::int64_t added = write_members(workspace, fund, rights, stamp, ttot(context.clock.now()));
    workspace.drop_table("members");
    transaction.commit();
    return added;
}

void start_person_search(const Path& member_table) {
    start_program(system_drive() / "Lumant" / "s_pseek", {to_text(member_table)});
}

void load_table_with(Database& workspace, const TableName& table, const Path& file, Strings fields) {
    DbfReader reader(file);
    // What remains are the fields the file lacks, so the error names all of them at once. The test
    // needs only the file's field list and comes before load_dbf loads the rows.
    std::erase_if(fields, [&](const std::string& field) { return find_field(reader.fields(), field) != nullptr; });
    if (!fields.empty()) {
        throw Error(texts::fields_missing(fields));
    }
    load_dbf(workspace, table, reader);
}

}  // namespace velmar::claims
