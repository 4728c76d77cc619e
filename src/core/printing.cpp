/*
 * Fills an HTML layout with mustache and hands the page to the print dialog. One data object
 * gathers the formatting sections, the shared pieces from the layout's folder, the rows of the
 * selection with their sums, three values of the context and those of the caller. All of it must
 * be set before the page is rendered.
 */
#include "core/printing.h"

#include <kainjow/mustache.hpp>

#include "core/texts.h"
#include "core/zetudf/dates.h"

namespace velmar {
namespace {

namespace mustache = kainjow::mustache;

/// A section that shows its content in another form: {{#money}}{{price}}{{/money}}.
mustache::data formatter(std::string (*format)(const std::string&)) {
    // The library passes the section's content as it stands in the layout; render first turns the
    // tag price into, say, 1234.5, as format needs the value and not the tag.
    return mustache::lambda2(
        [format](const std::string& content, const mustache::renderer& render) { return format(render(content)); });
}

/// A row's `errcode`, with blanks at which a long one can go on to the next line.
std::string listed_codes(const std::string& errcode) {
    // Empty pieces are dropped, so that A1,,B2, is listed as A1, B2.
    Strings codes = split(errcode, ',');
    std::erase(codes, "");
    return join(codes, ", ");
}

void add_formatters(mustache::data& data) {
    data.set("count", formatter([](const std::string& text) { return grouped(leading_number(text)); }));
    data.set("money", formatter([](const std::string& text) { return grouped(leading_number(text), 2); }));
    data.set("codes", formatter(listed_codes));
    // A text that gives no date is shown as it stands.
    data.set("thai_date", formatter([](const std::string& text) {
                 const Date date = text2date(text);
                 return date.empty() ? text : datethai(date);
             }));
}

/// An empty text is false, so that {{#field}} and {{^field}} show what they hold by whether the field has a value.
mustache::data text_data(const std::string& text) {
    return text.empty() ? mustache::data(false) : mustache::data(text);
}

/// What several layouts share stands in files whose names begin with "_".
void add_shared_pieces(mustache::data& data, const Path& folder) {
    for (const Path& file : files_in(folder)) {
        if (const std::string name = to_text(file.stem()); name.starts_with('_')) {
            // The text is read once here and kept in the closure, so a piece used several times on
            // a page is not read from its file again.
            data.set(name, mustache::partial([text = read_file(file)] { return text; }));
        }
    }
}

void add_rows(mustache::data& data, Workspace& workspace, const Selection& selection) {
    Statement query = workspace.prepare(selection.query());
    // Field names become lower case, so a layout writes pid for a column that the query calls PID.
    const Strings names = split(lower(join(names_of(query.fields()), "\t")), '\t');
    std::vector<double> sums(names.size());
    mustache::list rows;
    for (query.bind(selection.parameters); query.next();) {
        // The row is added before it is numbered, so the size of the list is its number, counted
        // from 1.
        mustache::data& row = rows.emplace_back();
        row.set("row_number", std::to_string(rows.size()));
        for (std::size_t column = 0; column < names.size(); ++column) {
            const Value cell = query.value(static_cast<int>(column));
            row.set(names[column], text_data(cell.text()));
            sums[column] += cell.number();
        }
    }
    mustache::data sum;
    // Without rows the sums are still set, as zeros, so a layout can print its totals line either
    // way.
    for (std::size_t column = 0; column < names.size(); ++column) {
        sum.set(names[column], fixed(sums[column], 4));
    }
    data.set("sum", sum);
    data.set("row_count", std::to_string(rows.size()));
    data.set("rows", rows);
}

}  // namespace

void print_layout(Context& context, std::string_view layout, const Selection& rows, const LayoutValues& values) {
    const Path file = context.dfPath.file(std::string(layout) + ".html", folders::reports);
    const std::string source = read_file(file);

    mustache::data data;
    add_formatters(data);
    add_shared_pieces(data, file.parent_path());
    add_rows(data, context.workspace, rows);
    data.set("cf_pcucode", text_data(context.cf_pcucode));
    data.set("cf_pcuname", text_data(context.cf_pcuname));
    data.set("cf_pcuprov", text_data(context.cf_pcuprov));
    for (const auto& [name, value] : values) {
        data.set(name, text_data(value));
    }

    mustache::mustache page(source);
    std::string html = page.render(data);
    // Shared pieces are parsed only while the page is rendered, so a check before that would miss
    // a damaged one.
    if (!page.is_valid()) {
        throw Error(core_texts::layout_damaged(file, page.error_message()));
    }
    // This must be found out before html is moved into the print job. Only this exact spelling of
    // the body tag counts; one with a further attribute is not taken as landscape.
    const bool landscape = contains(html, "<body class=\"landscape\">");
    context.dialogs.print({.layout = std::string(layout),
                           .html = std::move(html),
                           .style_sheet = read_file(context.dfPath.file("style.css", folders::reports)),
                           .footer = core_texts::printed_at(datetime_thai(context.clock.now())),
                           .landscape = landscape});
}

}  // namespace velmar
