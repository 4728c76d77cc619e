#include "datacentre/row_sink.h"

#include <algorithm>

#include "core/import_texts.h"

namespace velmar::datacentre {
namespace {

constexpr std::size_t memo_width = 200;
constexpr std::int64_t rows_between_reports = 4096;
/// Well below the 65,535 parameters that a statement may have.
constexpr std::size_t values_at_a_time = 20'000;

/// How many characters are kept of each column that both sides have.
std::vector<std::size_t> widths_of(const Fields& columns, const Fields& sent) {
    std::vector<std::size_t> widths;
    for (std::size_t at = 0; at < std::min(columns.size(), sent.size()); ++at) {
        const std::size_t width = columns[at].width > 0 ? columns[at].width : std::string_view::npos;
        const bool is_memo = sent[at].type == FieldType::text && sent[at].width == 0;
        widths.push_back(is_memo ? std::min(width, memo_width) : width);
    }
    return widths;
}

std::vector<std::size_t> positions_of(const Strings& names, const Fields& columns) {
    std::vector<std::size_t> positions;
    for (const std::string& name : names) {
        const Field* column = find_field(columns, name);
        if (column == nullptr) {
            throw Error(import_texts::field_missing(name));
        }
        positions.push_back(column - columns.data());
    }
    return positions;
}

/// By unit, the values of all its keys in a row.
std::map<std::string, Strings> keys_by_unit(Database& workspace, const WantedRows& wanted) {
    const std::string columns = "hospcode, " + quote_names(wanted.key);
    Strings referred_to;
    for (const TableName& table : wanted.referring) {
        referred_to.push_back(fmt::format("SELECT {} FROM {}", columns, table));
    }
    std::map<std::string, Strings> keys;
    Statement row = workspace.prepare(fmt::format("{} EXCEPT SELECT {} FROM {} WHERE {}", join(referred_to, " UNION "),
                                                  columns, wanted.held.table, wanted.held.condition));
    while (row.next()) {
        Strings& values = keys[trim(row.text_view(0))];
        for (int column = 1; column <= std::ssize(wanted.key); ++column) {
            values.push_back(trim(row.text_view(column)));
        }
    }
    return keys;
}

MysqlStatement query_by_keys(MysqlConnection& centre, const WantedRows& wanted, const std::string& unit,
                             std::span<const std::string> values) {
    Values parameters{unit};
    parameters.insert(parameters.end(), values.begin(), values.end());
    const Strings keys(values.size() / wanted.key.size(), fmt::format("({})", placeholders(wanted.key.size())));
    return centre.query(fmt::format("SELECT * FROM {} WHERE hospcode = ? AND ({}) IN ({})", mysql_name(wanted.table),
                                    mysql_names(wanted.key), join(keys, ", ")),
                        parameters);
}

}  // namespace

RowSink::RowSink(Database& workspace, TableName table, Fields columns, Progress& progress, std::string d_process)
    : workspace_(workspace),
      table_(std::move(table)),
      columns_(std::move(columns)),
      progress_(progress),
      d_process_(std::move(d_process)) {}

void RowSink::append(MysqlStatement& result) {
    append_wanted(result, [](const Cells&) { return true; });
}

void RowSink::append_missing(MysqlStatement& result, const Strings& key) {
    const std::vector<std::size_t> positions = positions_of(key, columns_);
    workspace_.create_index(table_, key);
    Statement held = workspace_.prepare(
        fmt::format("SELECT 1 FROM {} WHERE ({}) = ({})", table_, quote_names(key), placeholders(key.size())));
    append_wanted(result, [&](const Cells& cells) {
        for (int marker = 0; const std::size_t position : positions) {
            held.bind_view(marker++, cells[position]);
        }
        const bool is_held = held.next();
        held.reset();
        return !is_held;
    });
}

void RowSink::append_wanted(MysqlStatement& result, const std::function<bool(const Cells&)>& is_wanted) {
    const std::vector<std::size_t> widths = widths_of(columns_, result.fields());
    Cells cells(columns_.size());
    Transaction transaction(workspace_);
    Statement insert = prepare_insert();
    while (result.next()) {
        for (int column = 0; column < std::ssize(widths); ++column) {
            cells[column] = cut_to_width(result.text_view(column), widths[column]);
        }
        if (is_wanted(cells)) {
            for (int marker = 0; const std::string_view cell : cells) {
                insert.bind_view(marker++, cell);
            }
            insert.run();
        }
        if (++rows_read_ % rows_between_reports == 0) {
            progress_.detail(grouped(static_cast<double>(rows_read_)));
        }
    }
    transaction.commit();
    progress_.detail("");
}

Statement RowSink::prepare_insert() {
    Strings names = names_of(columns_);
    if (d_process_.empty()) {
        return workspace_.prepare_insert(table_, names);
    }
    names.emplace_back("d_process");
    Statement insert = workspace_.prepare_insert(table_, names);
    insert.bind_view(static_cast<int>(columns_.size()), d_process_);
    return insert;
}

void fetch_wanted_rows(MysqlConnection& centre, Database& workspace, const WantedRows& wanted,
                       const std::function<void(MysqlStatement&)>& take) {
    if (wanted.referring.empty()) {
        return;
    }
    const std::size_t batch = values_at_a_time / wanted.key.size() * wanted.key.size();
    for (const auto& [unit, values] : keys_by_unit(workspace, wanted)) {
        for (std::size_t first = 0; first < values.size(); first += batch) {
            const std::size_t count = std::min(batch, values.size() - first);
            MysqlStatement found = query_by_keys(centre, wanted, unit, std::span(values).subspan(first, count));
            take(found);
        }
    }
}

void fetch_missing_persons(MysqlConnection& centre, Database& workspace, const std::vector<TableName>& referring,
                           const TableName& persons, RowSink& sink) {
    fetch_wanted_rows(centre, workspace, {"person", {"pid"}, referring, {persons}}, [&](MysqlStatement& found) {
        sink.append_missing(found, {"hospcode", "pid"});
    });
}

}  // namespace velmar::datacentre
