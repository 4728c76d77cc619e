/*
 * Packs the listed tables into one zip archive, as text or DBF members. The table list and the
 * check summary are first turned into `File` records, whose counts feed the manifest and the
 * report. `F18Package` then gathers the members, the manifest before the tables, and `commit`
 * completes the archive. `send_all` also builds the report and error tables and drops persons
 * without a visit, in a transaction that ends after the archive is written; `send_ok` filters rows
 * by a condition instead of deleting them.
 */
#include "legacy/f18_package.h"

#include <set>

#include "core/zetudf/tables.h"
#include "legacy/error_list.h"
#include "legacy/texts.h"
#include "platform/system.h"
#include "platform/table_files.h"
#include "store_export/package.h"

namespace velmar::legacy {
namespace {

constexpr const char* manifest_name = "Velmar53.xml";

/// One listed table, with the counts of the check.
struct File {
    std::string name;
    bool has_step = false;
    std::int64_t records = 0;
    /// Nothing for a table that the check did not cover.
    std::optional<std::int64_t> errors;
};

std::vector<File> files_of(Workspace& workspace, Generation generation) {
    std::vector<File> files;
    for (const Row& row : listed_files(workspace, generation)) {
        File& file = files.emplace_back(File{row.text("tabname"), row.number("step") > 0});
        // The summary of the check is preferred. A table that has none but is open gets its row
        // count and no error count; one that is not open either stays at 0 records.
        if (const auto summary =
                workspace.first_row(Selection{"t_strucOP", "lower(trim(tabname)) = ?"}.query(), {lower(file.name)})) {
            file.records = summary->integer("rec_all");
            file.errors = summary->integer("rec_err");
        } else if (workspace.has_table(file.name)) {
            file.records = workspace.count(file.name);
        }
    }
    return files;
}

std::string manifest_of(const std::vector<File>& files, std::string_view stamp) {
    Strings lines{R"(<?xml version="1.0" encoding="UTF-8" ?>)", "<Velmar53>",
                  fmt::format("<filename>\\F18{}.zip</filename>", stamp)};
    // Passed is records less errors: 120 and 5 give 115. For a table without an error count both
    // elements stay empty, so that unchecked does not read as faultless.
    for (const File& file : files) {
        lines.push_back(
            fmt::format("<{0}>\r\n\t<record>{1}</record>\r\n\t<error>{2}</error>\r\n\t<pass>{3}</pass>\r\n</{0}>",
                        file.name, file.records, file.errors ? std::to_string(*file.errors) : "",
                        file.errors ? std::to_string(file.records - *file.errors) : ""));
    }
    lines.emplace_back("</Velmar53>");
    return join(lines, "\r\n");
}

Fields structure_for(Context& context, Generation generation, const std::string& file) {
    if (generation == Generation::f21) {
        return package_structure(context, "st_" + file, folders::struc18_2554);
    }
    // Only a file whose layout changed with version 2.3 has an older structure of its own.
    return stored_table_exists(context, "s43t_" + file, folders::struc43)
               ? package_structure(context, "s43t_" + file, folders::struc43)
               : package_structure(context, "st23_" + file, folders::struc43_23);
}

class F18Package {
public:
    // The clock is read once, for the path. Cutting the three letters `F18` or `PCU` from the stem
    // leaves the stamp, such as _00001_20240131093000, so that members and archive agree.
    F18Package(Context& context, Generation generation, MemberFormat format, Layout layout, const std::string& unit,
               const Path& folder, Progress& progress)
        : context_(context),
          generation_(generation),
          format_(format),
          layout_(layout),
          path_(package_path(folder, is_pcu_text() ? "PCU" : "F18", unit, context.clock.now())),
          stamp_(to_text(path_.stem()).substr(3)),
          package_(context.workspace, path_, progress) {}

    bool is_pcu_text() const { return format_ == MemberFormat::text && layout_ == Layout::PCU; }

    void add_manifest(const std::vector<File>& files) {
        if (layout_ != Layout::Tulk) {
            return;
        }
        const std::string manifest = manifest_of(files, stamp_);
        // The manifest is also left in a folder of its own on the system drive. With DBF members
        // this is its one place, as the archive takes it for text only.
        const Path work_folder = system_drive() / to_path("F18" + stamp_);
        make_folder(work_folder);
        write_file(work_folder / manifest_name, manifest);
        if (format_ == MemberFormat::text) {
            package_.add_bytes(manifest_name, manifest);
        }
    }

    void add(const File& file, const std::string& condition) {
        const Fields structure = structure_for(context_, generation_, file.name);
        TextMember member = member_of(context_.workspace, file.name, structure, {file.name, condition});
        if (format_ == MemberFormat::dbf) {
            add_dbf(prefix_for(file) + stamp_ + ".dbf", member_table(file, structure, member));
            return;
        }
        // `person` becomes person.txt in the PCU layout, and PER_00001_20240131093000.txt in the
        // other.
        member.name = (is_pcu_text() ? file.name : prefix_for(file) + stamp_) + ".txt";
        member.thai_code_page = true;
        member.without_blanks = is_pcu_text();
        if (is_pcu_text()) {
            member.header.clear();
        }
        package_.add(std::move(member));
    }

    void add_dbf(const std::string& name, const TableName& table) {
        Statement rows = context_.workspace.prepare(Selection{table}.query());
        package_.add_bytes(name, dbf_bytes(rows));
    }

    Path commit() {
        package_.commit();
        return path_;
    }

private:
    /// The first three letters of the table's name; the whole name where an earlier table has taken those.
    std::string prefix_for(const File& file) {
        std::string prefix = upper(left(file.name, 3));
        if (prefixes_.contains(prefix)) {
            prefix = upper(file.name);
        }
        // The whole name may be taken too: a list that holds `anc` twice gives ANC and then ANC_.
        while (!prefixes_.insert(prefix).second) {
            prefix += '_';
        }
        return prefix;
    }

    // A DBF member is written from a real table, so the rows are first copied into `t_<name>`,
    // created with the package structure. Without a query that table stays empty but still has its
    // columns.
    TableName member_table(const File& file, const Fields& structure, const TextMember& member) {
        TableName table = "t_" + file.name;
        context_.workspace.create_table(table, structure);
        if (!member.query.empty()) {
            context_.workspace.execute(fmt::format("INSERT INTO {} {}", table, member.query), member.parameters);
        }
        return table;
    }

    // The order of these fields matters, since they are initialised in it: `path_` is worked out
    // from `format_` and `layout_`, and `stamp_` and `package_` from `path_`.
    Context& context_;
    Generation generation_;
    MemberFormat format_;
    Layout layout_;
    Path path_;
    /// _<unit>_<yyyymmddhhmmss>
    std::string stamp_;
    Package package_;
    std::set<std::string> prefixes_;
};

void build_report_and_errors(Workspace& workspace, Generation generation, const std::vector<File>& files,
                             const std::string& unit) {
    const Fields fields = parse_fields("PcuCode C(5), TbName C(15), Pass N(10), Error N(10)");
    workspace.create_table("report", fields);
    create_error_list(workspace);
    for (const File& file : files) {
        // Tables that the check did not cover have no error count and appear in neither the report
        // nor the error list.
        if (file.errors) {
            workspace.insert("report", names_of(fields),
                             {unit, left(file.name, 15), file.records - *file.errors, *file.errors});
            list_dataerr(workspace, generation, file.name, unit);
        }
    }
}

}  // namespace

std::optional<Path> send_all(Context& context, Generation generation, MemberFormat format, Layout layout,
                             Progress& progress) {
    Workspace& workspace = context.workspace;
    // Counted before persons are deleted below, so the manifest and the report include persons who
    // are not packed.
    const std::vector<File> files = files_of(workspace, generation);
    // Without visits, the unit that the check found or that the settings name.
    std::string unit = unit_of_visits(workspace, generation);
    if (unit.empty()) {
        unit = context.cf_pcucode;
    }
    // Asked before anything is changed, so that a cancel leaves the working tables as they were.
    const std::optional<Path> folder = context.dialogs.choose_folder(texts::package_folder);
    if (!folder) {
        return std::nullopt;
    }

    Transaction transaction(workspace);
    // The error list names every failing person, also one who has no visit and so is not packed.
    build_report_and_errors(workspace, generation, files, unit);
    if (workspace.has_table("person")) {
        workspace.execute("DELETE FROM person WHERE pid NOT IN (SELECT pid FROM service)");
    }
    F18Package package(context, generation, format, layout, unit, *folder, progress);
    package.add_manifest(files);
    for (const File& file : files) {
        package.add(file, "1");
    }
    // The two tables are built for each format and layout, but packed only here.
    if (package.is_pcu_text()) {
        package.add_dbf("Report.DBF", "report");
        package.add_dbf("Error.DBF", "ERROR");
    }
    // The archive is completed before the database commit, so the deletions are not committed
    // unless the package was written.
    const Path archive = package.commit();
    transaction.commit();
    context.dialogs.tell(texts::sent18(archive));
    return archive;
}

std::optional<Path> send_ok(Context& context, Generation generation, MemberFormat format, Progress& progress) {
    // Only checked visits count here. Without one that carries a code there is no unit, and
    // nothing is packed.
    const std::string unit = unit_of_visits(context.workspace, generation, "checked = 1");
    if (unit.empty()) {
        context.dialogs.tell(texts::not_processed);
        return std::nullopt;
    }
    const std::vector<File> files = files_of(context.workspace, generation);
    const std::optional<Path> folder = context.dialogs.choose_folder(texts::package_folder);
    if (!folder) {
        return std::nullopt;
    }

    F18Package package(context, generation, format, Layout::Tulk, unit, *folder, progress);
    package.add_manifest(files);
    // A table without a step goes in whole; the others are cut down to the rows with `pro_result`
    // 1.
    for (const File& file : files) {
        package.add(file, file.has_step ? "pro_result = 1" : "1");
    }
    const Path archive = package.commit();
    context.dialogs.tell(texts::sent18(archive));
    return archive;
}

}  // namespace velmar::legacy
