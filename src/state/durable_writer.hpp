#pragma once
// Replaces a file so that, whatever moment the process dies, the file holds the old or the new bytes.
//
// The sequence: write a temporary file beside the target, flush it to disk, keep the current target as
// the backup (a hard link or a flushed copy, swapped in by rename), rename the temporary file over the
// target, flush the folder. The target is never missing and never partial.

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

/// Writes files by the durable replace sequence, with a hook that can interrupt any step.
class DurableWriter {
  public:
    /// The steps of one write, in order.
    enum class Step { CreateTemp, WriteTemp, FlushTemp, Backup, Replace, FlushFolder };
    /// What the hook makes of a step.
    enum class Fault {
        None,   ///< the step runs normally
        Crash,  ///< the process "dies" just before the step (half the data is written for WriteTemp)
        Fail,   ///< the step fails as on a full disk or a read-only folder
    };

    /// Test aid: asked before every step; empty means every step runs normally.
    std::function<Fault(Step)> fault_hook;

    /// Replaces `path` with `data`, keeping the old file as `backup_path` (none when empty). A `path` that
    /// is a symbolic link is followed: its target is replaced, atomically in the target's folder.
    /// False, with the reason in `error`, when the write failed or was interrupted; the old file is intact.
    /// A backup that cannot be kept does not stop the write: the reason is left in `last_backup_error`.
    bool write(const std::string& path, const std::string& backup_path, std::string_view data,
               std::string* error = nullptr);

    /// Why the last write could not keep its backup; empty when it was kept (or none was asked for).
    std::string last_backup_error;

    /// Copies a whole file into a new file `to`, flushed to disk; false (and no `to`) on failure.
    static bool copy_file(const std::string& from, const std::string& to);
    /// Path of the temporary file used for a target.
    static std::string temp_path(const std::string& path) { return path + ".tmp"; }
    /// A short name of a step for messages.
    static const char* step_name(Step step);

  private:
    Fault ask(Step step) const { return fault_hook ? fault_hook(step) : Fault::None; }
    bool keep_backup(const std::string& path, const std::string& backup_path);
};

}  // namespace quorvel
