#pragma once

#include "core/ui/shell.h"

namespace velmar::ui {

Screen* claim_set_screen(Shell& shell);
/// The variant of unit 90358.
Screen* unit_claim_set_screen(Shell& shell);

Screen* rights_check_screen(Shell& shell);
Screen* member_files_screen(Shell& shell);

// These two work on the tables of a 43-file import.
Screen* inpatient_status_screen(Shell& shell);
Screen* outpatient_status_screen(Shell& shell);

Screen* claim_review_screen(Shell& shell);
Screen* school_dental_screen(Shell& shell);

}  // namespace velmar::ui
