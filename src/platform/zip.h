#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

struct zip;

// Zip archives. Every failure is an Error that says what is wrong with which file.
namespace velmar {

struct ZipMember {
    /// With its folders, separated by "/".
    std::string name;
    /// Without its folders.
    std::string base_name;
    /// In bytes, unpacked, as the archive declares it.
    std::uint64_t size = 0;
    /// Its place in the archive, where two members may bear one name.
    std::uint64_t index = 0;
};

class ZipReader {
public:
    explicit ZipReader(const Path& archive);

    /// In the archive's order, without the entries for folders.
    const std::vector<ZipMember>& members() const { return members_; }

    std::string read(const ZipMember& member) const;
    /// The checksum is known only after the last block: keep nothing of a member for which this throws.
    void read_blocks(const ZipMember& member, const std::function<void(std::string_view)>& take) const;
    /// Replaces files of the same names. Writes nothing when any member's name would leave the folder.
    void extract_all(const Path& folder) const;

private:
    Path path_;
    std::unique_ptr<::zip, void (*)(::zip*)> archive_;
    std::vector<ZipMember> members_;
};

/// Gives the next block of a member, or an empty one at its end.
using BlockSource = std::function<std::string()>;

/// Writes a new archive in one pass at `commit`; until then an earlier file of that name stays as it was.
/// Files and sources are read only then, one after the other in the order in which they were added.
class ZipWriter {
public:
    explicit ZipWriter(const Path& archive, SafeFile::Earlier earlier = SafeFile::Earlier::replace);
    ~ZipWriter();

    // Each replaces an earlier member of that name.
    void add(const std::string& name, std::string bytes);
    /// What `source` throws comes out of `commit`.
    void add_stream(const std::string& name, BlockSource source);

    void commit();

private:
    struct Stream;

    Path path_;
    SafeFile file_;
    std::vector<std::unique_ptr<Stream>> streams_;
    std::unique_ptr<::zip, void (*)(::zip*)> archive_;
};

/// Adds the file under its own name, in place of a member of that name in any letter case. Makes a missing archive.
void add_to_zip(const Path& archive, const Path& file);

}  // namespace velmar
