/*
 * Stores the configured unit as three "KEY=value" lines and mirrors it in three globals of the
 * context. Reading goes from the file through a Unit to the globals; saving writes the file first
 * and then sets the globals from the same Unit.
 */
#include "core/unit_config.h"

#include "core/settings.h"

namespace velmar {
namespace {

constexpr std::string_view file_name = "unit_config.ini";
constexpr std::string_view code_key = "PCUCODE=";
constexpr std::string_view name_key = "PCUNAME=";
constexpr std::string_view province_key = "CHANGWAT=";

void set_globals(Context& context, const Unit& unit) {
    context.cf_pcucode = trim(unit.code);
    context.cf_pcuname = trim(unit.name);
    context.cf_pcuprov = trim(unit.province);
}

// The width limit covers key and value together: "PCUCODE=" uses 8 characters of it, and a value
// that is too long loses its end.
std::string line(std::string_view key, std::string_view value) {
    return left(std::string(key) + trim(value), settings_line_width);
}

}  // namespace

std::optional<Unit> configured_unit(const Context& context) {
    const Path file = context.dfPath.file(file_name);
    if (!file_exists(file)) {
        return std::nullopt;
    }
    const Strings fhos = read_settings(file);
    return Unit{settings_value(fhos, code_key), settings_value(fhos, name_key), settings_value(fhos, province_key)};
}

void read_unit_config(Context& context) {
    if (const std::optional<Unit> unit = configured_unit(context)) {
        set_globals(context, *unit);
    }
}

void save_unit_config(Context& context, const Unit& unit) {
    write_settings(context.dfPath.file(file_name),
                   {line(code_key, unit.code), line(name_key, unit.name), line(province_key, unit.province)});
    set_globals(context, unit);
}

}  // namespace velmar
