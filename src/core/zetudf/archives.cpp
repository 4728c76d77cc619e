/*
 * Tests the names first and hands over to the platform's zip code only when they pass.
 */
#include "core/zetudf/archives.h"

#include "core/texts.h"
#include "platform/zip.h"

namespace velmar {

// With both names empty, the notice speaks of the archive.
bool azip(Context& context, const Path& archive, const Path& file) {
    if (archive.empty() || file.empty()) {
        context.dialogs.notice(archive.empty() ? core_texts::zip_not_named : core_texts::file_to_zip_not_named);
        return false;
    }
    add_to_zip(archive, file);
    return true;
}

bool aunzip(Context& context, const Path& archive, const Path& folder) {
    // This also catches an empty name; the notice then tells the two cases apart.
    if (!file_exists(archive)) {
        context.dialogs.notice(archive.empty() ? core_texts::zip_not_named : core_texts::zip_not_found(archive));
        return false;
    }
    ZipReader(archive).extract_all(folder);
    return true;
}

}  // namespace velmar
