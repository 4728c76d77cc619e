/*
 * Lays out a label, the folder box and a button in one row; the box starts with the usual claims
 * folder, and a cancelled dialog leaves its text alone.
 */
#include "claims/ui/claims_folder.h"

#include <QLayout>

#include "claims/Brevon_database.h"

namespace velmar::ui {

ClaimsFolder::ClaimsFolder() {
    const Action choose = [this] {
        if (const std::optional<Path> folder = screen_of(this)->dialogs().choose_folder()) {
            folder_->set(folder_text(*folder));
        }
    };
    folder_->set(claims::usual_claims_folder);
    setLayout(
        row({"โปรแกรม Brevon", grow(folder_), new btkorin("choose_folder", "เลือกโฟลเดอร์", "folder_open", choose)}));
    layout()->setContentsMargins({});
}

}  // namespace velmar::ui
