/*
 * Writes, extends, lists and unpacks archives. What ZipWriter and add_to_zip produce is checked
 * through unzip, while ZipReader is given archives from make_zip whose bytes are then altered.
 * Names and directory fields are overwritten by others of the same length, which keeps the lengths
 * and offsets stored in the archive right.
 */
#include "platform/zip.h"

#include "platform/texts.h"
#include "platform/thai_code_page.h"
#include "support/archives.h"
#include "support/full_disk.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
namespace texts = platform_texts;

class Zip : public testing::Test {
protected:
    /// Overwrites a field of the only member's entry in the archive's directory.
    void patch_directory(std::size_t offset, const std::string& field) {
        std::string bytes = read_file(archive);
        // PK\1\2 opens an entry of the directory, and the offset counts from there: 16 is the
        // checksum and 24 the unpacked size.
        write_file(archive, bytes.replace(bytes.find("PK\1\2") + offset, field.size(), field));
    }
    std::string extraction_error() {
        return error_of([this] { ZipReader(archive).extract_all(folder / "out"); });
    }

    TemporaryFolder folder;
    Path archive = folder / "ข้อมูล.zip";
};

TEST_F(Zip, WritesBytesFilesAndStreamsThatOldUnpackersRead) {
    ZipWriter writer(archive);
    writer.add("a/ยา.txt", "first");
    writer.add("empty.txt", "");
    // The source is asked until it returns an empty block: three blocks of 100,000 and then
    // nothing make the 300,000 expected below.
    writer.add_stream("long.txt", [count = 0]() mutable { return std::string(++count <= 3 ? 100'000 : 0, 'x'); });
    writer.commit();

    EXPECT_THAT(unzip_names(archive), ElementsAre("a/ยา.txt", "empty.txt", "long.txt"));
    EXPECT_EQ(unzip(archive, "a/ยา.txt"), "first");
    EXPECT_EQ(unzip(archive, "empty.txt"), "");
    EXPECT_EQ(unzip(archive, "long.txt"), std::string(300'000, 'x'));
    // 20 means version 2.0, which is enough for deflate; an entry in ZIP64 form would ask for 45.
    EXPECT_EQ(read_file(archive)[4], 20) << "version needed to unpack";

    ZipWriter(archive).commit();
    EXPECT_TRUE(ZipReader(archive).members().empty());
}

TEST_F(Zip, AFailedWriteKeepsTheEarlierFile) {
    write_file(archive, "earlier");
    const auto write = [this](const BlockSource& source) {
        return error_of([&] {
            ZipWriter writer(archive);
            writer.add_stream("a.txt", source);
            writer.commit();
        });
    };
    EXPECT_EQ(write([]() -> std::string { throw Error("source"); }), "source");
    {
        const FullDisk disk(50);
        EXPECT_EQ(write([] { return ""; }), texts::cannot_write(archive));
    }
    EXPECT_EQ(read_file(archive), "earlier");
    // The archive stands alone in the folder, so neither failure left a partly written file beside
    // it.
    EXPECT_THAT(files_in(folder.path()), ElementsAre(archive));
}

TEST_F(Zip, AddingMakesTheArchiveOrReplacesAMember) {
    for (const char* name : {"A.TXT", "b.txt", "a.txt"}) {
        write_file(folder / name, name);
        add_to_zip(archive, folder / name);
    }
    // Names match whatever their case: a.txt takes the place of A.TXT, but at the end, behind
    // b.txt.
    EXPECT_THAT(unzip_names(archive), ElementsAre("b.txt", "a.txt"));
    EXPECT_EQ(unzip(archive, "a.txt"), "a.txt");
    EXPECT_EQ(error_of([&] { add_to_zip(archive, folder / "c"); }), texts::no_such_file(folder / "c"));
    EXPECT_EQ(error_of([&] { add_to_zip(folder / "b.txt", archive); }), texts::not_a_zip(folder / "b.txt"));
}

TEST_F(Zip, ReadsNamesInTheThaiCodePageAndWithBackslashes) {
    // @@@ holds the place of ไทย, which also takes three bytes in the code page, so the stored
    // name lengths stay true. The entry F43/ is a folder and does not count as a member.
    make_zip(archive, {{"F43/", ""}, {"F43\\@@@.txt", "content"}});
    write_file(archive, replace_all(read_file(archive), "@@@", to_thai_code_page("ไทย")));
    const ZipReader reader(archive);
    ASSERT_EQ(reader.members().size(), 1);
    EXPECT_EQ(reader.members()[0].base_name, "ไทย.txt");
    EXPECT_EQ(reader.read(reader.members()[0]), "content");
    reader.extract_all(folder / "out");
    EXPECT_EQ(read_file(folder / "out/F43/ไทย.txt"), "content");
}

TEST_F(Zip, ANameFlaggedAsUtf8IsSoAndTheOthersAreJudgedTogether) {
    // The packer flags each name other than ASCII; the bytes of a name written over one of @ have no flag.
    const std::pair<Strings, Strings> cases[] = {
        {{"caf\u00E9.txt", "\u03B2.txt", "รถ.txt", "@@@.txt"}, {"caf\u00E9.txt", "\u03B2.txt", "รถ.txt", "แดง.txt"}},
        {{"@@@@@.txt"}, {"caf\u00E9.txt"}},
        // รถ alone reads as ö in UTF-8, but not beside แดง.
        {{"@@.txt", "@@@.txt"}, {"รถ.txt", "แดง.txt"}},
    };
    for (const auto& [written, read] : cases) {
        std::vector<std::pair<std::string, std::string>> members;
        for (const std::string& name : written) {
            members.emplace_back(name, "1");
        }
        make_zip(archive, members);
        std::string bytes = read_file(archive);
        // The longest run goes first, because @@ is also found within @@@ and @@@@@. The lengths
        // match the names: five bytes for café in UTF-8, three for แดง and two for รถ in the code
        // page.
        bytes = replace_all(bytes, "@@@@@", "caf\u00E9");
        bytes = replace_all(bytes, "@@@", to_thai_code_page("แดง"));
        bytes = replace_all(bytes, "@@", to_thai_code_page("รถ"));
        write_file(archive, bytes);

        Strings names;
        const ZipReader reader(archive);
        for (const ZipMember& member : reader.members()) {
            names.push_back(member.name);
        }
        EXPECT_EQ(names, read) << written.front();
    }
}

TEST_F(Zip, NoNameLeavesTheFolder) {
    // Windows drops spaces at the end of a name, so ".. " climbs like ".."; C:x is relative to the
    // current folder of a drive.
    for (const char* name : {"../x", "a/../../x", "..\\x", "/x", "C:x", ".. /x"}) {
        make_zip(archive, {{"sound.txt", "1"}, {name, "2"}});
        EXPECT_EQ(extraction_error(), texts::zip_name_leaves_folder(archive, replace_all(name, "\\", "/")));
        // The sound member comes first in the archive and still nothing is unpacked, so the names
        // have to be checked before anything is written.
        EXPECT_FALSE(folder_exists(folder / "out"));
    }
}

TEST_F(Zip, SaysWhatIsWrongWithAnArchive) {
    EXPECT_EQ(extraction_error(), texts::no_such_file(archive));
    for (const char* content : {"", "just a text, though long enough for an archive"}) {
        write_file(archive, content);
        EXPECT_EQ(extraction_error(), texts::not_a_zip(archive));
    }
    make_zip(archive, {{"a.txt", std::string(1000, 'x')}});
    const std::string sound = read_file(archive);
    patch_directory(16, "crc!");
    EXPECT_EQ(extraction_error(), texts::zip_wrong_checksum(archive, "a.txt"));
    // Puts the right checksum back, so that the next patch is the only fault.
    write_file(archive, sound);
    // The two low bytes now declare 257 bytes where the member unpacks to 1,000; unpacking has to
    // stop at the declared size.
    patch_directory(24, "\1\1");
    EXPECT_EQ(extraction_error(), texts::zip_beyond_declared_size(archive, "a.txt"));
    // The cut takes off the end record but leaves the opening signature, so this is a damaged
    // archive and not some other file.
    write_file(archive, sound.substr(0, 60));
    EXPECT_EQ(extraction_error(), texts::zip_damaged(archive));
    // A member that fails while it is unpacked must not stay behind half written.
    EXPECT_TRUE(files_in(folder / "out").empty());
}

}  // namespace
}  // namespace velmar::test
