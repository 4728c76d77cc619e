#pragma once

#include "core/context.h"

// The national code lists of the `lookup` folder. Each is shipped as a small starter, until the unit brings the full
// one.
namespace velmar {

/// Whether the stored list has been replaced by a full one. SQL asks the same with full_list('l_icd10').
bool is_full_list(const ProgramFolder& folder, std::string_view list);
/// Notes that the user has imported this list, so that the rules trust it and no new version of the program replaces
/// it. Call it inside the transaction that writes the list.
void mark_full_list(Workspace& workspace, const StoredTables& lookup, std::string_view list);
/// As mark_full_list, for a starter to which the user has only added: it is kept, but not trusted.
void mark_edited_list(Workspace& workspace, const StoredTables& lookup, std::string_view list);
/// As mark_edited_list, for a list rebuilt from only some of the codes: it is no longer trusted, whatever it was.
void mark_partial_list(Workspace& workspace, const StoredTables& lookup, std::string_view list);
/// Whether the list is full or edited.
bool is_users_list(const ProgramFolder& folder, std::string_view list);

/// At every start: applies the shipped patches that the lists still lack, creates the drug catalogue when there is
/// none, and closes every table. A patch that fails does not keep the program from starting.
void refresh_code_lists(Context& context);

}  // namespace velmar
