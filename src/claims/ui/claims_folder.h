#pragma once

#include "core/ui/kit.h"

namespace velmar::ui {

/// The box "claims_folder" for the folder in which Brevon is installed, with its label and its button.
class ClaimsFolder : public QWidget {
public:
    ClaimsFolder();
    std::string value() const { return folder_->value(); }

private:
    TextBox* folder_ = new TextBox("claims_folder");
};

}  // namespace velmar::ui
