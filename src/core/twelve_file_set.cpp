#include "core/twelve_file_set.h"

#include <algorithm>

#include "core/import_texts.h"
#include "core/zetudf/tables.h"
#include "platform/thai_code_page.h"

namespace velmar {
namespace {

std::vector<ZipMember> members_of_one_form(const ZipReader& archive, const Strings& extensions) {
    std::vector<ZipMember> members;
    for (auto extension = extensions.begin(); members.empty() && extension != extensions.end(); ++extension) {
        std::ranges::copy_if(archive.members(), std::back_inserter(members),
                             [&](const ZipMember& member) { return lower(member.base_name).ends_with(*extension); });
    }
    std::ranges::stable_sort(members, {}, [](const ZipMember& member) { return upper(member.base_name); });
    return members;
}

std::map<std::string, char> punctuation_of(std::string_view table) {
    std::map<std::string, char> dropped{{"diag", '.'}, {"oper", '.'}};
    if (table == "OPD" || table == "IPD") {
        dropped = {{"timeopd", ':'}, {"timeadm", ':'}, {"timedsc", ':'}};
    }
    return dropped;
}

class SetLoader {
public:
    SetLoader(Context& context, const ZipReader& archive, const TwelveFileOptions& options)
        : context_(context),
          workspace_(context.workspace),
          archive_(archive),
          options_(options),
          known_files_(context.workspace, context.dfPath, options.set) {}

    bool open_list_and_structures() {
        if (!opf_as(context_, "cur12", folders::flowdata, "cur12b")) {
            return false;
        }
        files_ = workspace_.rows(Selection{"cur12b"}.query());
        return std::ranges::all_of(
            files_, [&](const Row& file) { return opf(context_, structure(file), options_.structures); });
    }

    void load(Progress& progress) {
        workspace_.create_table("cur12", parse_fields("tabname C(50), descript C(150), recnum N(10), recafter N(10)"));
        const std::vector<ZipMember> members = members_of_one_form(archive_, options_.extensions);
        for (const ZipMember& member : members) {
            progress.step(import_texts::loading(member.base_name));
            progress.advance(&member - members.data(), std::ssize(members));
            take(member);
        }
        for (const Row& file : files_) {
            if (workspace_.count("cur12", "upper(tabname) = upper(?)", {file["tabname"]}) == 0) {
                build_empty(file);
                list(file, file.text("tabname"));
            }
        }
    }

    const LoadFaults& faults() const { return faults_; }

private:
    std::string structure(const Row& file) const { return options_.structure_prefix + lower(file.text("tabname")); }

    void build_empty(const Row& file) {
        ctmpfile(workspace_, structure(file), file.text("tabname"), options_.decimals);
    }

    void list(const Row& file, const std::string& name) {
        workspace_.insert("cur12", {"tabname", "descript", "recnum"},
                          {name, file["descript"], workspace_.count(file.text("tabname"))});
    }

    void take(const ZipMember& member) {
        const std::string name = left(member.base_name, 3);
        const auto file = std::ranges::find_if(
            files_, [&](const Row& row) { return equals_ignoring_case(row.text("tabname"), name); });
        if (file == files_.end()) {
            return;
        }
        build_empty(*file);
        faults_.watch(member.base_name, [&] { return read(member, *file); });
        list(*file, options_.upper_case_names ? upper(name) : name);
    }

    LoadResult read(const ZipMember& member, const Row& file) {
        const std::string table = file.text("tabname");
        LoadOptions options = load_options(file);
        if (lower(member.base_name).ends_with(".dbf")) {
            DbfReader reader(archive_.read(member), member.base_name);
            return load_table(workspace_, table, reader, options);
        }
        options.separator = lower(member.base_name).ends_with(".csv") ? ',' : '|';
        return load_member(workspace_, table, archive_, member, options);
    }

    LoadOptions load_options(const Row& file) {
        const Fields fields = file_fields(workspace_, file.text("tabname"));
        LoadOptions options{.encoding = options_.encoding,
                            .quoted_values = true,
                            .joins_broken_rows = options_.joins_lines,
                            .is_header = header_test(file, fields.front()),
                            .reads_header_names = true,
                            .known_files = &known_files_,
                            .tells_encoding = true,
                            .encoding_is_chosen = options_.encoding_is_chosen};
        if (options_.cleans_tables) {
            options.dropped_characters = punctuation_of(upper(file.text("tabname")));
        }
        if (options_.period && file.integer("chk_date") == 1) {
            options.filters.push_back(rows_within(*options_.period, fields, file.text("date_n")));
        }
        return options;
    }

    /// The name arrives cut to its field's width. A value with a digit, such as HN0001, is a patient's number.
    RowTest header_test(const Row& file, const Field& first) {
        const std::string name = trim(workspace_.value(Selection{structure(file)}.query("name")).text());
        return [heading = left(split(name, ' ').front(), first.width), loose = options_.loose_header](Cells cells) {
            const std::string& value = cells.front();
            return value == heading ||
                   (loose && value.starts_with(heading) && value.find_first_of("0123456789") == std::string::npos);
        };
    }

    Context& context_;
    Workspace& workspace_;
    const ZipReader& archive_;
    const TwelveFileOptions& options_;
    const KnownFiles known_files_;
    Rows files_;
    LoadFaults faults_;
};

/// `new_visits`: each OPD row without a number, with the one it gets. Every row of a date counts.
void find_new_visits(Database& workspace) {
    const int clinic_width = find_field(workspace.fields("opd"), "clinic")->width;
    workspace.select_into("new_visits", R"(
        SELECT visit, hn, dateopd, printf('%8s%s%04d', dateopd, replace(substr(clinic, ?), ' ', ''), counter) AS seq
        FROM (SELECT rowid AS visit, hn, dateopd, clinic, seq,
                     row_number() OVER (PARTITION BY dateopd ORDER BY rowid) AS counter
              FROM opd)
        WHERE seq = '')",
                          {std::max(clinic_width - 2, 1)}, parse_fields("visit N(10), seq C"));
}

/// `new_days`: the first of them for each patient and date.
void find_new_days(Database& workspace) {
    workspace.create_index("pat", {"hn"});
    workspace.select_into("new_days", R"(
        SELECT hn, dateopd, seq, min(visit) AS visit,
               ifnull((SELECT person_id FROM pat WHERE pat.hn = new_visits.hn ORDER BY rowid), '') AS person_id
        FROM new_visits
        GROUP BY hn, dateopd)");
    workspace.create_index("new_days", {"hn", "dateopd"});
}

/// To the patient's rows of the day that lack the field; with `unnumbered_only`, only to those without a visit number.
void pass_on(Database& workspace, std::string_view field, const TableName& table, std::string_view date_field,
             bool unnumbered_only = true) {
    workspace.execute(fmt::format(R"(
        UPDATE {0} AS target SET {1} = day.{1}
        FROM new_days AS day
        WHERE target.{1} = '' AND ({3} OR target.seq = '') AND day.hn = target.hn AND day.dateopd = target.{2})",
                                  table, quote_name(field), quote_name(date_field), unnumbered_only ? "0" : "1"));
}

/// Gives each OPD row without a `seq` a visit number, and passes it on to the patient's rows of that day.
void number_visits(Database& workspace, bool identity_to_the_whole_day) {
    Transaction transaction(workspace);
    find_new_visits(workspace);
    find_new_days(workspace);
    workspace.execute("UPDATE opd SET seq = new_visits.seq FROM new_visits WHERE opd.rowid = new_visits.visit");
    for (const auto& [table, date_field] : {std::pair{"odx", "datedx"}, {"oop", "dateopd"}, {"cht", "date"}}) {
        pass_on(workspace, "person_id", table, date_field, !identity_to_the_whole_day);
        pass_on(workspace, "seq", table, date_field);
    }
    pass_on(workspace, "seq", "orf", "dateopd");
    workspace.drop_table("new_visits");
    workspace.drop_table("new_days");
    transaction.commit();
}

}  // namespace

bool load_12_files(Context& context, const ZipReader& archive, const TwelveFileOptions& options, Progress& progress) {
    SetLoader loader(context, archive, options);
    if (!loader.open_list_and_structures()) {
        return false;
    }
    loader.load(progress);
    loader.faults().tell(context.dialogs);
    if (loader.faults().is_another_set()) {
        return false;
    }
    number_visits(context.workspace, options.identity_to_the_whole_day);
    return true;
}

}  // namespace velmar
