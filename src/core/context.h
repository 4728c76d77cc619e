#pragma once

#include <string>

#include "core/connection_handle.h"
#include "core/dialogs.h"
#include "core/program_folder.h"
#include "core/workspace.h"
#include "platform/clock.h"

namespace velmar {

constexpr std::string_view pversion = "5.0.97";
constexpr std::string_view build_stamp = "19-04-2567 10:52";

/// The program-wide values that `clear_mem` forgets.
struct Globals {
    /// The configured unit: code, name and province. The check screens put the data's unit in the code's place.
    std::string cf_pcucode;
    std::string cf_pcuname;
    std::string cf_pcuprov;

    /// What the help dialog shows.
    std::string pb_help;

    /// The login of the rights service, so that it is typed only once. Never written anywhere.
    std::string p_uc_user;
    std::string p_uc_pass;

    /// The report database, and the database that is installed beside the program.
    ConnectionHandle ncon;
    ConnectionHandle ncon_local;

    /// The kind of the imported set and the names of its archives.
    int mFileType = 0;
    std::string mFileImport;
};

/// How the menus compare the configured unit's code with another.
enum class Comparison { prefix, exact };

/// All the state of the running program.
class Context : public Globals {
public:
    /// Starts the program in `program_folder`: reads the configured unit and offers the library to SQL.
    Context(Path program_folder, Dialogs& user);

    /// Whether the configured unit is `code`, by the comparison in force.
    bool unit_is(std::string_view code) const;
    bool unit_is_provincial_office() const;

    const ProgramFolder dfPath;
    Dialogs& dialogs;
    Workspace workspace;
    Clock clock;
    Comparison comparison = Comparison::prefix;
    /// A certificate that the web services may present besides those that the system trusts; tests set it.
    std::string trusted_certificate;
};

/// The fresh start of an import: forgets the globals, closes every table and reads the configured unit again.
void clear_mem(Context& context);

}  // namespace velmar
