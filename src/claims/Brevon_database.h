#pragma once

#include "core/context.h"
#include "core/zetudf/remote_statements.h"

// The MySQL database of the claims program Brevon.
namespace velmar::claims {

constexpr std::string_view usual_claims_folder = R"(C:\Brevon2008\)";

/// What the bytes of a configDB.xml say; nothing when they name another kind of database than MySql.
std::optional<MysqlSettings> Brevon_settings(std::string_view bytes);

/// Connects by Config\configDB.xml of the claims folder, whose text must end in a separator. A refused connection is
/// told to the user and gives false. A missing file is an Error; so is one that names another kind of database, unless
/// the handle is open from before.
bool connect_Brevon(Context& context, std::string_view claims_folder, ConnectionHandle& handle);

/// Holds tables for writing one claim: nobody else reads or writes them meanwhile. Unless `commit` is reached the
/// work is rolled back where the tables can do that; for the others the writer has to take it back itself.
class ClaimLock {
public:
    ClaimLock(MysqlConnection& connection, const Strings& tables);
    ~ClaimLock();
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

    void commit();

private:
    MysqlConnection& connection_;
};

bool can_roll_back(MysqlConnection& connection, std::string_view table);

/// A column of a row for Brevon. A width of 0 is without limit.
struct Cell {
    std::string column;
    std::size_t width = 0;
    std::string value;
};
/// Each value cut to its width and trimmed, for a statement builder.
SourceRow staged(std::string_view staging_name, const std::vector<Cell>& cells);

/// Brevon writes amounts as text, some with thousands commas.
double amount_of(std::string_view text);

}  // namespace velmar::claims
