#pragma once

// All that a screen is described with.
#include "core/ui/buttons.h"
#include "core/ui/controls.h"
#include "core/ui/date_box.h"
#include "core/ui/grid.h"
#include "core/ui/layout.h"
#include "core/ui/progress_panel.h"
#include "core/ui/screen.h"
