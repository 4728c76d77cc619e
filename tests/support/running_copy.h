#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/text.h"

class QProcess;

namespace velmar::test {

/// Another copy of the program, running beside the test until it is finished or killed. It makes what its task
/// says: {"draft", FILE} a draft of the file, committed when it finishes; {"folder", PARENT} a temporary folder with
/// a file of rows in it; {"store", FILE, SQL…} runs the statements on the store and holds what they leave open;
/// {"commit", FOLDER, STEP, NAMES} commits the files of those names, joined by ",", and stops before that step of the
/// commit, its word being "paused", or ends it, "done".
class RunningCopy {
public:
    explicit RunningCopy(const Strings& task);
    ~RunningCopy();
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    /// The draft, the folder or the store.
    const Path& made() const { return made_; }
    /// Lets it end as it would by itself.
    void finish();
    /// Ends it at once, as the user's kill or a power cut does.
    void kill();

private:
    std::unique_ptr<QProcess> process_;
    Path made_;
};

}  // namespace velmar::test
