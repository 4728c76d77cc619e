#include "datacentre/cut_store.h"

namespace velmar::datacentre {
namespace {

constexpr std::string_view package_log = "send_log0";
constexpr std::string_view file_log = "send_log";

Fields package_log_fields() {
    return parse_fields(
        "recid N(10), datesend T, date_start D, date_end D, num_file N(3), num_rec N(11), filename C(100)");
}

Fields file_log_fields() {
    return parse_fields("recid N(10), datesend T, tabname C(30), rec_all N(8)");
}

/// Makes the logs that are missing, and gives a log of earlier years its `filename`.
void prepare_logs(Database& workspace, const StoredTables& store) {
    const TableName packages = store.table(package_log);
    if (!store.has(package_log)) {
        workspace.create_table(packages, package_log_fields());
    } else if (!workspace.has_field(packages, "filename")) {
        workspace.select_into(packages, Selection{packages}.query("*, '' AS filename"), {}, package_log_fields());
    }
    if (!store.has(file_log)) {
        workspace.create_table(store.table(file_log), file_log_fields());
        workspace.create_index(store.table(file_log), {"datesend"});
        workspace.create_index(store.table(file_log), {"tabname"});
    }
}

std::string record_of(const ListedTable& table) {
    return "r_" + table.tabname;
}

Values history_row(const Row& logged) {
    const DateTime sent = text2datetime(logged.text("datesend"));
    const auto day = [&](std::string_view field) { return datethai(text2date(logged.text(field))); };
    return {logged["recid"],
            fmt::format("{} {:02}:{:02}", datethai(sent.date), sent.hour, sent.minute),
            day("date_start") + " - " + day("date_end"),
            logged["num_file"],
            logged["num_rec"],
            logged["filename"]};
}

}  // namespace

CutStore::CutStore(Context& context)
    : context_(context), store_(context.workspace, context.dfPath.cut_store(context.cf_pcucode), Access::write) {}

std::optional<std::string> CutStore::never_sent(const ListedTable& table, const TableName& rows) const {
    if (!store_.has(record_of(table))) {
        return std::nullopt;
    }
    return fmt::format("NOT EXISTS (SELECT 1 FROM {} AS sent WHERE {})", store_.table(record_of(table)),
                       equal_in(table.key, "sent", quote_name(rows.name)));
}

void CutStore::log(std::string_view package, const Period& period, const std::vector<LoggedFile>& files) {
    Workspace& workspace = context_.workspace;
    prepare_logs(workspace, store_);
    const TableName packages = store_.table(package_log);
    const std::int64_t recid = workspace.value(fmt::format("SELECT max(recid) FROM {}", packages)).integer() + 1;
    const std::string now = ttot(context_.clock.now());
    std::int64_t rows = 0;
    for (const LoggedFile& file : files) {
        workspace.insert(store_.table(file_log), names_of(file_log_fields()), {recid, now, file.tabname, file.rec_all});
        rows += file.rec_all;
    }
    workspace.insert(packages, names_of(package_log_fields()),
                     {recid, now, d2c(period.first), d2c(period.last), files.size(), rows, package});
}

void CutStore::record_keys(const ListedTable& table, const Selection& rows) {
    const TableName record = store_.table(record_of(table));
    const std::string key = quote_names(table.key);
    Strings columns;
    for (const std::string& field : table.key) {
        columns.push_back(quote_name(field) + " TEXT");
    }
    // Only the key is ever read back, so the record is nothing but its index.
    context_.workspace.execute(
        fmt::format("CREATE TABLE IF NOT EXISTS {} ({}, CONSTRAINT pkindex PRIMARY KEY ({})) WITHOUT ROWID", record,
                    join(columns, ", "), key));
    context_.workspace.execute(fmt::format("INSERT OR IGNORE INTO {} ({}) {}", record, key, rows.query(key)),
                               rows.parameters);
}

Selection open_history(Context& context) {
    Workspace& workspace = context.workspace;
    Selection history{"send_history"};
    const Fields fields = parse_fields("recid N(10), sent C, period C, num_file N(3), num_rec N(11), filename C(100)");
    workspace.create_table(history.table, fields);
    if (!is_alphanumeric(context.cf_pcucode) || !file_exists(context.dfPath.cut_store(context.cf_pcucode))) {
        return history;
    }
    const StoredTables store(workspace, context.dfPath.cut_store(context.cf_pcucode), Access::write);
    if (store.has(package_log)) {
        prepare_logs(workspace, store);
        workspace.copy_table(store.table(file_log), file_log);
        for (const Row& logged : workspace.rows(Selection{store.table(package_log)}.query())) {
            workspace.insert(history.table, names_of(fields), history_row(logged));
        }
    }
    return history;
}

void show_counts_of_export(Database& workspace, std::int64_t recid) {
    workspace.execute(R"(
        UPDATE cur18b
        SET rec_all = ifnull((SELECT rec_all FROM send_log WHERE recid = ? AND tabname = cur18b.tabname), 0))",
                      {recid});
}

}  // namespace velmar::datacentre
