/*
 * Reads a named stream out of a compound file, and writes files that hold a single stream. Reading
 * goes from the header to the table of links, then along chains of sectors to the directory, the
 * small sectors and the content. Writing first computes a Layout, from which the header, the
 * directory and the table take their sector numbers, so the parts must be written in exactly its
 * order. Chains that break off or run in a circle end the reading without a result.
 */
#include "platform/compound_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/little_endian.h"

namespace velmar {
namespace {

using std::uint16_t;
using std::uint32_t;
using Links = std::vector<uint32_t>;

constexpr std::string_view signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// This and the next three are marks, not sector numbers. They are larger than the size of a table,
// so they also end the loop in `chain`.
constexpr uint32_t index_sector = 0xFFFF'FFFC;
constexpr uint32_t table_sector = 0xFFFF'FFFD;
constexpr uint32_t end_of_chain = 0xFFFF'FFFE;
constexpr uint32_t unused = 0xFFFF'FFFF;

constexpr uint32_t header_size = 512;
// What fits behind the first 76 bytes of the header: (512 - 76) / 4 links.
constexpr uint32_t index_in_header = 109;
constexpr uint32_t entry_size = 128;
/// Shorter streams lie together in one stream of small sectors.
constexpr uint32_t short_stream_limit = 4096;
constexpr uint32_t small_sector_size = 64;
constexpr char stream_entry = 2;
constexpr char root_entry = 5;

// Widens each character to two bytes, which suits plain ASCII names. The closing zero belongs to
// the result, so that a search for "Book" does not match the start of "Book2".
std::string wide_name(std::string_view name) {
    std::string bytes;
    for (const char c : name) {
        append_binary(bytes, static_cast<uint16_t>(c));
    }
    return bytes + std::string(2, '\0');
}

// Reading

uint32_t number_at(std::string_view bytes, std::size_t offset) {
    // substr throws for a start beyond the end, so the offset is held to the size.
    return from_binary<uint32_t>(bytes.substr(std::min(offset, bytes.size())));
}

// Copies the bytes as they lie, which needs a machine that is little-endian like the file. A rest
// of fewer than 4 bytes is dropped.
Links links_of(std::string_view bytes) {
    Links links(bytes.size() / 4);
    bytes.copy(reinterpret_cast<char*>(links.data()), links.size() * 4);
    return links;
}

/// Sectors and the table that links each to the next.
struct Sectors {
    // The product is taken in 64 bits, so a wild sector number cannot wrap round to a valid
    // offset. The result is shorter than a sector, or empty, at the end of the file.
    std::string_view at(std::uint64_t number) const {
        return bytes.substr(std::min<std::uint64_t>(number * size, bytes.size()), size);
    }

    /// Empty when the chain runs in a circle; it ends early where the file does.
    std::string chain(uint32_t first) const {
        std::string content;
        for (uint32_t number = first; number < table.size() && !at(number).empty(); number = table[number]) {
            content += at(number);
            // A chain without a circle visits no sector twice, so it cannot yield more bytes than
            // there are.
            if (content.size() > bytes.size()) {
                return {};
            }
        }
        return content;
    }

    // A view of what follows the header, so that sector 0 starts at offset 0. The owner of the
    // bytes must outlive this object.
    std::string_view bytes;
    std::size_t size;
    Links table;
};

/// The header lists the first sectors of the table, and a chain of index sectors the rest.
Links read_table(std::string_view header, const Sectors& sectors) {
    // The declared count is held to the number of sectors present. This also ends the loop below
    // when the index chain runs in a circle, since each round adds links.
    const std::size_t count = std::min<std::size_t>(number_at(header, 44), sectors.bytes.size() / sectors.size);
    Links index = links_of(header.substr(76));
    for (uint32_t next = number_at(header, 68); index.size() < count && sectors.at(next).size() == sectors.size;) {
        const Links more = links_of(sectors.at(next));
        // The last link of an index sector leads to the next index sector and is no part of the
        // table: 512 bytes hold 127 table links and that one.
        index.insert(index.end(), more.begin(), more.end() - 1);
        next = more.back();
    }
    std::string table;
    for (std::size_t position = 0; position < std::min(count, index.size()); ++position) {
        table += sectors.at(index[position]);
    }
    return links_of(table);
}

/// Only among the root's own entries: an embedded object may hold a stream of the same name.
std::string_view find_entry(std::string_view directory, std::string_view name) {
    const std::size_t count = directory.size() / entry_size;
    const std::string wanted = wide_name(name);
    // Entry 0 is the root, and its link at 76 leads to the first of its entries. From there the
    // search follows the two sibling links at 68 and 72 but no entry's own child link, so it stays
    // on this level.
    Links waiting{number_at(directory, 76)};
    // Each entry adds two links, so a sound tree never has more than 2 * count + 1 waiting. Going
    // further would mean a circle.
    for (std::size_t position = 0; position < waiting.size() && position <= 2 * count; ++position) {
        // Also passes over the mark for a missing sibling, which is larger than the count.
        if (waiting[position] >= count) {
            continue;
        }
        const std::string_view entry = directory.substr(waiting[position] * entry_size, entry_size);
        if (entry[66] == stream_entry && equals_ignoring_case(entry.substr(0, wanted.size()), wanted)) {
            return entry;
        }
        waiting.insert(waiting.end(), {number_at(entry, 68), number_at(entry, 72)});
    }
    return {};
}

// Writing

constexpr uint32_t sector_size = 512;
constexpr uint32_t links_in_sector = sector_size / 4;

// Rounds up: 4097 bytes need 9 sectors of 512.
uint32_t divided_up(std::size_t number, uint32_t divisor) {
    return static_cast<uint32_t>((number + divisor - 1) / divisor);
}

/// In the file's order: the stream, one sector of directory, the table, the index of the table.
struct Layout {
    // The table must also link its own sectors and those of the index, so it grows until it covers
    // them all. For 4096 bytes, 8 sectors of stream and 1 of directory need 1 sector of table,
    // which has room for 128 links. From the 110th table sector on, an index sector is needed as
    // well.
    explicit Layout(std::size_t stream_size) : stream(divided_up(stream_size, sector_size)) {
        while (table * links_in_sector < first_index() + index) {
            ++table;
            index = table > index_in_header ? divided_up(table - index_in_header, links_in_sector - 1) : 0;
        }
    }
    uint32_t first_table() const { return stream + 1; }
    uint32_t first_index() const { return first_table() + table; }
    uint32_t index_link(uint32_t position) const { return position < table ? first_table() + position : unused; }
    // The position after the last index sector gives the end mark, which closes the chain, or
    // shows in the header that there is none.
    uint32_t index_at(uint32_t position) const { return position < index ? first_index() + position : end_of_chain; }

    uint32_t stream;
    uint32_t table = 0;
    uint32_t index = 0;
};

std::string header_of(const Layout& layout) {
    std::string bytes = std::string(signature) + std::string(16, '\0');
    // Version 3.62, byte order, the two sector sizes as powers of 2.
    append_binary(bytes, uint16_t{62}, uint16_t{3}, uint16_t{0xFFFE}, uint16_t{9}, uint16_t{6});
    bytes.resize(44);
    // These land where the reader looks for them: the table's size at 44, the directory's first
    // sector at 48, the small sectors' table at 60 and the index chain at 68. The stream starts at
    // sector 0, so its length is also the number of the directory's sector.
    append_binary(bytes, layout.table, layout.stream, 0U, short_stream_limit, end_of_chain, 0U, layout.index_at(0),
                  layout.index);
    for (uint32_t position = 0; position < index_in_header; ++position) {
        append_binary(bytes, layout.index_link(position));
    }
    return bytes;
}

// Gives exactly 128 bytes. The name may have up to 31 characters, which with the closing zero fill
// its 64 bytes; the stored size counts that zero.
std::string entry_of(std::string_view name, char type, uint32_t child, uint32_t first_sector, uint32_t size) {
    constexpr char black = 1;
    std::string bytes = name.empty() ? "" : wide_name(name);
    const auto name_size = static_cast<uint16_t>(bytes.size());
    bytes.resize(64);
    append_binary(bytes, name_size, type, name.empty() ? '\0' : black, unused, unused, child);
    bytes.resize(116);
    append_binary(bytes, first_sector, size, 0U);
    return bytes;
}

std::string table_and_index(const Layout& layout) {
    Links table;
    for (uint32_t next = 1; next < layout.stream; ++next) {
        table.push_back(next);
    }
    // Each resize fills just the links added by it, so the order matters. This one ends two chains
    // at once, that of the stream at its last sector and that of the directory at its only one.
    table.resize(layout.first_table(), end_of_chain);
    table.resize(layout.first_index(), table_sector);
    table.resize(layout.first_index() + layout.index, index_sector);
    table.resize(layout.table * links_in_sector, unused);
    // The index sectors follow the table directly and continue at position 109, where the header's
    // list stops.
    for (uint32_t sector = 0, position = index_in_header; sector < layout.index; ++sector) {
        for (uint32_t link = 1; link < links_in_sector; ++link) {
            table.push_back(layout.index_link(position++));
        }
        table.push_back(layout.index_at(sector + 1));
    }
    return {reinterpret_cast<const char*>(table.data()), table.size() * 4};
}

}  // namespace

bool is_compound_file(std::string_view bytes) {
    return bytes.starts_with(signature);
}

std::optional<std::string> read_compound_stream(std::string_view bytes, const Strings& names) {
    const std::string_view header = bytes.substr(0, header_size);
    // The header states the sector size as a power of 2, and 12 means 4096. The header itself
    // takes up one whole sector.
    const std::size_t size = (number_at(header, 30) & 0xFFFF) == 12 ? 4096 : 512;
    if (bytes.size() < size) {
        return std::nullopt;
    }
    Sectors sectors{bytes.substr(size), size};
    sectors.table = read_table(header, sectors);
    const std::string directory = sectors.chain(number_at(header, 48));
    // The root entry's own chain holds the small sectors. `small` keeps a view of this string.
    const std::string short_streams = sectors.chain(number_at(directory, 116));
    const Sectors small{short_streams, small_sector_size, links_of(sectors.chain(number_at(header, 60)))};
    for (const std::string& name : names) {
        const std::string_view entry = find_entry(directory, name);
        const uint32_t declared = number_at(entry, 120);
        std::string content = (declared < short_stream_limit ? small : sectors).chain(number_at(entry, 116));
        // Chains consist of whole sectors, so content may be longer than declared and is cut.
        // Shorter content means damage, and the next name is tried.
        if (!entry.empty() && content.size() >= declared) {
            content.resize(declared);
            return content;
        }
    }
    return std::nullopt;
}

void write_compound_file(const Path& file, std::string_view stream_name, const std::vector<std::string_view>& pieces) {
    SafeFile output(file);
    write_compound_file(output, stream_name, pieces);
    output.commit();
}

void write_compound_file(SafeFile& output, std::string_view stream_name, const std::vector<std::string_view>& pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    // Padding spares us the small sectors.
    const Layout layout(std::max<std::size_t>(size, short_stream_limit));
    // The padded size is also the declared one: 100 bytes are stored as 4096, which keeps them out
    // of the small sectors, and a reader gets the zeros too.
    const uint32_t padded = layout.stream * sector_size;
    const std::string no_entry = entry_of("", 0, unused, 0, 0);

    output.write(header_of(layout));
    for (const std::string_view piece : pieces) {
        output.write(piece);
    }
    output.write(std::string(padded - size, '\0'));
    // Four entries of 128 bytes fill the directory's one sector. The root's child link, 1, points
    // to the stream's entry.
    output.write(entry_of("Root Entry", root_entry, 1, end_of_chain, 0) +
                 entry_of(stream_name, stream_entry, unused, 0, padded) + no_entry + no_entry);
    output.write(table_and_index(layout));
}

}  // namespace velmar
