#include "store_export/received_check.h"

#include <algorithm>

#include "platform/http.h"
#include "store_export/texts.h"
#include "store_export/zone_service.h"

namespace velmar::store_export {
namespace {

constexpr std::size_t entry_width = 200;

/// The unit that the request is about, with the first and last service date of its rows; nothing when no row names
/// a unit to ask about.
std::optional<Row> scope_of(Workspace& workspace, const ListedTable& table) {
    const bool is_dated = !table.date_n.empty();
    return workspace.first_row(fmt::format(R"(
        SELECT hospcode, min({1}) AS dstart, max({1}) AS dend
        FROM {0}
        WHERE {2}
        GROUP BY hospcode
        ORDER BY hospcode)",
                                           table.gathered(),
                                           is_dated ? fmt::format("substr({}, 1, 8)", quote_name(table.date_n)) : "''",
                                           is_dated ? "hospcode <> ''" : "1"));
}

std::string request_for(Context& context, const ListedTable& table, const Row& scope) {
    const std::string host = https_host(context, "ZONE_HOST=");
    const std::string unit = scope.text("hospcode");
    const std::pair<const char*, std::string> query[] = {
        {"hcode", unit},
        {"daten", table.date_n},
        {"keychk", replace_all(upper(table.ln_per), "+", "||")},
        {"tabname", table.tabname},
        {"dstart", scope.text("dstart")},
        {"dend", scope.text("dend")},
        {"hhhcode", hhhcode(context, unit, table.tabname)},
    };
    Strings pairs;
    for (const auto& [key, value] : query) {
        pairs.push_back(fmt::format("{}={}", key, url_encode(value)));
    }
    return fmt::format("{}/mis_wsx/Velmar_ws_{}.php?{}", host, url_encode(zone_of(context, unit)), join(pairs, "&"));
}

std::string reply_for(Context& context, const ListedTable& table, const Row& scope) {
    try {
        return ask_zone_service(context, request_for(context, table, scope));
    } catch (const Error& error) {
        throw Error(texts::check_failed(table.tabname, error.what()));
    }
}

void load_entries(Workspace& workspace, std::string_view reply) {
    workspace.create_table("tmp_claim", {{"keycheck", FieldType::text, entry_width}});
    Statement insert = workspace.prepare_insert("tmp_claim", {"keycheck"});
    // Line by line from the reply, which may be large.
    for (std::size_t start = 0; start <= reply.size();) {
        const std::size_t end = std::min(reply.find('\n', start), reply.size());
        const std::string_view line = reply.substr(start, end - start);
        insert.run({cut_to_width(line.substr(0, line.find_first_of(",\r")), entry_width)});
        start = end + 1;
    }
    workspace.create_index("tmp_claim", {"keycheck"});
}

/// A row is received when an entry, padded with blanks, begins with its key. A key of nothing but separators is empty.
/// The reply speaks only of the unit that was asked about; another unit's rows may bear the same keys.
void mark_received(Workspace& workspace, const ListedTable& table, const std::string& unit) {
    workspace.execute(fmt::format(R"(
        UPDATE {0} SET pro_result = 1
        WHERE hospcode = ? AND trim({1}, ' |') <> ''
          AND (EXISTS (SELECT 1 FROM tmp_claim WHERE keycheck BETWEEN ({1}) AND ({1}) || char(0x10FFFF))
               OR EXISTS (SELECT 1 FROM tmp_claim WHERE keycheck = rtrim({1}))))",
                                  table.gathered(), table.keyTulk),
                      {unit});
}

/// The organisation takes a visit's rows only together with the visit.
void call_back_visits(Workspace& workspace, const ListedTable& table) {
    const bool is_child = std::ranges::any_of(outpatient_child_files, [&](auto file) { return table.is(file); });
    if (is_child && workspace.has_table("p_service")) {
        workspace.execute(fmt::format(R"(
            UPDATE p_service SET pro_result = 0
            WHERE pro_result = 1 AND (pid, seq) IN (SELECT pid, seq FROM {} WHERE pro_result = 0))",
                                      table.gathered()));
    }
}

std::optional<std::int64_t> apply_entries(Workspace& workspace, const ListedTable& table, const std::string& unit,
                                          Sender sender) {
    if (workspace.count("tmp_claim", "instr(keycheck, 'Warn')") > 0) {
        workspace.execute(fmt::format("UPDATE {} SET pro_result = 0", table.gathered()));
        return std::nullopt;
    }
    mark_received(workspace, table, unit);
    if (sender == Sender::without_errors) {
        workspace.execute(fmt::format("UPDATE {} SET pro_result = 1 WHERE errcode <> ''", table.gathered()));
    }
    call_back_visits(workspace, table);
    const std::int64_t left = rows_to_send(workspace, table);
    workspace.execute("UPDATE cur2send2 SET nots = ?, Tulk = 1 WHERE rowid = ?", {left, table.rowid});
    return left;
}

}  // namespace

std::optional<std::int64_t> Tulkcheck(Context& context, const ListedTable& table, Sender sender, Progress& progress) {
    Workspace& workspace = context.workspace;
    if (table.keyTulk.empty()) {
        return std::nullopt;
    }
    last_gathering(workspace);
    if (!workspace.has_table(table.gathered())) {
        return std::nullopt;
    }
    // Without a unit to ask about, the service can hold none of the rows: the table is checked all the same, so that
    // a table left empty by the trimming to the gathered visits counts as one with nothing to send.
    const std::optional<Row> scope = scope_of(workspace, table);
    progress.step(table.tabname);
    const std::string reply = scope ? reply_for(context, table, *scope) : "";
    if (scope && sender == Sender::any_unit) {
        context.dialogs.tell({reply, "", Icon::none});
    }

    Transaction transaction(workspace);
    load_entries(workspace, reply);
    const std::optional<std::int64_t> left =
        apply_entries(workspace, table, scope ? scope->text("hospcode") : "", sender);
    transaction.commit();
    return left;
}

void check_all_tables(Context& context, Sender sender, Progress& progress,
                      const std::function<void(std::int64_t)>& checked) {
    require_send_list(context.workspace, Generation::f43);
    if (!context.dialogs.ask(texts::confirm_check, Answer::no)) {
        return;
    }
    last_gathering(context.workspace);
    const std::vector<ListedTable> tables = listed_tables(context.workspace, "rec_all > 0");
    for (std::int64_t done = 0; const ListedTable& table : tables) {
        progress.advance(done++, std::ssize(tables));
        if (const std::optional<std::int64_t> left = Tulkcheck(context, table, sender, progress)) {
            checked(*left);
        }
    }
    context.dialogs.tell(texts::checked);
}

}  // namespace velmar::store_export
